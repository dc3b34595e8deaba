#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

/// Every explosion and scrap kind of the race's pool on a button, four
/// columns of them on the debug interface.
class test_pool : public engine::Component {
public:
    engine::Handle<engine::Object> dynamicPoint;  ///< where explosions appear
    float offset1 = 10;                           ///< y of the next button

    int column() const { return _column; }
    /// A new column starts its buttons at y 10 again.
    void column(int value);
    /// A button (a repeat button when `repeat`) at the next place of the column.
    void button(const std::string& caption, const std::function<void()>& action, bool repeat = false);

    void Start() override;
    void OnGUI() override;

    /// Eight throws of a kind in a fan; nothing for kind none (0). How many flew.
    static int Fan(int kind);
    /// Fourteen sparks in a burst, each turned a little; stops when the pool has none.
    static void SparkBurst();
    /// One short throw from near the origin.
    static void Single(int kind);

private:
    int _column = 0;
};
