/*
 * Turns a game state into its enumerator's name through a switch without a default, so that a
 * value outside the list drops out of it and is given as a number.
 */
#include "core/game/GameState.h"

std::string GameStateName(gameState state) {
    switch (state) {
        case gameState::None: return "None";
        case gameState::MainPreloader: return "MainPreloader";
        case gameState::Menu: return "Menu";
        case gameState::Levels: return "Levels";
        case gameState::CarSelect: return "CarSelect";
        case gameState::Shop: return "Shop";
        case gameState::ToDoList: return "ToDoList";
        case gameState::Pause: return "Pause";
        case gameState::Race: return "Race";
        case gameState::StartCounting: return "StartCounting";
        case gameState::Finish: return "Finish";
        case gameState::PrevState: return "PrevState";
    }
    // Only a value cast from some other number gets here: 12 comes back as "12".
    return std::to_string(static_cast<int>(state));
}
