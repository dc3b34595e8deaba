#pragma once
#include <cstdint>
#include <string>

/// The application state of the game manager.
enum class gameState : std::int32_t {
    None = 0,
    MainPreloader = 1,
    Menu = 2,
    Levels = 3,
    CarSelect = 4,
    Shop = 5,
    ToDoList = 6,
    Pause = 7,
    Race = 8,
    StartCounting = 9,
    Finish = 10,
    PrevState = 11,
};

/// The value's name ("Race"), or its number for a value outside the list.
std::string GameStateName(gameState state);
