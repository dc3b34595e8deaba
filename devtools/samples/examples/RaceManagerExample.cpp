/*
 * Feeds the scene's car, finish and rivals to the base ranking, nudges the rivals forward and
 * shows the result on debug labels. Start hands the cars over, and the race itself begins with the
 * button; from then on Update moves the rivals after the base has done its own update.
 */
#include "devtools/samples/examples/RaceManagerExample.h"

#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void RaceManagerExample::Start() {
    std::vector<engine::Object*> rivals;
    // Handles whose object is gone are left out, so Init gets no null rival.
    for (const auto& e : obj_enemies)
        if (auto* o = e.Get()) rivals.push_back(o);
    Init(obj_Car.Get(), obj_Finish.Get(), rivals);
}

void RaceManagerExample::StartRace() { RaceManagerBase::StartRace(); }

void RaceManagerExample::Update() {
    RaceManagerBase::Update();
    if (!isStarted()) return;
    // A new step from 0.001 to 0.05 is drawn for each rival in every frame, so their order can
    // change.
    for (const auto& e : obj_enemies)
        if (auto* rival = e.Get()) rival->Translate({engine::Random::Shared().Range(0.001f, 0.05f), 0});
}

void RaceManagerExample::OnPositionChanged() {
    engine::Log::Info(std::to_string(position()) + "/" + std::to_string(carCount()) + "/" +
                      std::to_string(totalCars()));
}

void RaceManagerExample::OnLose() {
    RaceManagerBase::OnLose();
    engine::Log::Info("OnLose");
}

void RaceManagerExample::OnFinish() {
    RaceManagerBase::OnFinish();
    engine::Log::Info("OnFinish");
}

std::string RaceManagerExample::TimeText(float seconds) {
    // The cast drops the fraction: 65.9 becomes 65, which splits into 1 and 5 and reads "1:05",
    // with the zero added below ten.
    const int t = static_cast<int>(seconds);
    const int s = t % 60;
    return std::to_string(t / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void RaceManagerExample::OnGUI() {
    if (!isStarted() && engine::GUI::Button({10, 10, 100, 75}, "Start Race")) StartRace();
    engine::GUI::Label({10, 10, 100, 50}, TimeText(timeElapsed()));
    if (engine::GUI::Button({350, 10, 100, 75}, "Restart"))
        if (const auto* active = world().scenes().GetActiveScene()) world().scenes().LoadScene(active->name);
    engine::GUI::Label({150, 10, 150, 75}, "position \t\t " + std::to_string(position()) + "\nreal cars \t\t " +
                                               std::to_string(carCount()) + "\nstart cars \t\t " +
                                               std::to_string(totalCars()));
}
