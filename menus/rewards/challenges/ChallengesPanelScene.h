#pragma once

namespace engine {
class World;
class Object;
class Button;
}  // namespace engine

class ChallengesController;

/// The challenges panel, hidden, under `parent`: a row per challenge (three
/// daily, the weekly and the monthly) and the panel's exit button, which
/// `exitButton` receives for the host to wire.
ChallengesController* BuildChallengesPanel(engine::World& w, engine::Object* parent, engine::Button*& exitButton);
