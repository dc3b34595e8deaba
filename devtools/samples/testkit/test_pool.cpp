/*
 * Draws four columns of buttons that throw scraps and show explosions from the pool. Start
 * initialises the pool. Each OnGUI pass sets a column, then lets button() place, draw and, when
 * pressed, run one action after another down it. The layout rests on `_column` and `offset1`
 * alone, so the order of the calls decides where a button lands.
 */
#include "devtools/samples/testkit/test_pool.h"

#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "race/pools/Pool.h"

using grumbold::Pool;

namespace {

int RandomWhole(int min, int maxExclusive) { return engine::Random::Shared().Range(min, maxExclusive); }

}  // namespace

void test_pool::column(int value) {
    // A pass ends on column 4, so column(1) in the next one is a change and resets the height;
    // setting the same column again leaves it alone.
    if (value != _column) offset1 = 10;
    _column = value;
}

void test_pool::button(const std::string& caption, const std::function<void()>& action, bool repeat) {
    // Columns are 85 apart and 75 wide: column 1 starts at x 10, column 2 at 95. The height moves
    // on before the press is tested, so the layout is the same either way.
    const engine::Rect r{85.0f * static_cast<float>(_column) - 75, offset1, 75, 35};
    offset1 += 45;
    if (!(repeat ? engine::GUI::RepeatButton(r, caption) : engine::GUI::Button(r, caption))) return;
    // A held repeat button acts on pass after pass, which would flood the log.
    if (!repeat) engine::Log::Info("test_pool: " + caption);
    action();
}

void test_pool::Start() { Pool::Init(); }

int test_pool::Fan(int kind) {
    if (kind == 0) return 0;
    int thrown = 0;
    for (int k = 0; k < 8; ++k) {
        // The constants come to -90 + 22k, so the throws run from -90 to 64 before a jitter of -9
        // to 8; that spread is less than the 22 between them, so they keep their order.
        const float angle = static_cast<float>(-176 + 22 * k + 86 + RandomWhole(-9, 9));
        const float force = static_cast<float>(5 + RandomWhole(-1, 2));
        thrown += Pool::Scrap(static_cast<Pool::Scraps>(kind), {1, 1}, angle, force, 2, true, 0.1f) != nullptr;
    }
    engine::Log::Info("test_pool: " + std::to_string(thrown) + " of 8 thrown");
    return thrown;
}

void test_pool::SparkBurst() {
    for (int i = 0; i < 14; ++i) {
        auto* spark = Pool::Scrap(Pool::Scraps::scrap3, {0, 0}, static_cast<float>(RandomWhole(-30, 30)),
                                  static_cast<float>(RandomWhole(1, 5)), engine::Random::Shared().Range(0.01f, 0.6f),
                                  true, 0.5f);
        if (!spark) return;
        // Drawn apart from the throw angle, and lands between 60 and 119.
        spark->SetRotation(static_cast<float>(RandomWhole(-30, 30) + 90));
    }
}

void test_pool::Single(int kind) {
    auto& random = engine::Random::Shared();
    Pool::Scrap(static_cast<Pool::Scraps>(kind), {random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f)}, 0, 1, 0.1f,
                false, 0);
}

void test_pool::OnGUI() {
    using E = Pool::Explosion;
    using S = Pool::Scraps;
    engine::Object* point = dynamicPoint.Get();
    const engine::Vec2 at = point ? point->position() : engine::Vec2{};
    auto shown = [](engine::Object* effect) {
        engine::Log::Info(effect ? "test_pool: " + effect->name() + " shown" : std::string("test_pool: nothing shown"));
    };
    // These explosions take the position read above, or the origin without an object, while
    // `following` hands over the object itself. Its lambdas keep a plain pointer, which holds
    // because button() runs them within this pass.
    auto at_point = [&](E kind) { return [kind, at, shown] { shown(Pool::Animate(kind, at)); }; };
    auto following = [&](E kind) { return [kind, point, shown] { shown(Pool::Animate(kind, point)); }; };
    auto fan = [](S kind) { return [kind] { Fan(static_cast<int>(kind)); }; };
    auto single = [](S kind) { return [kind] { Single(static_cast<int>(kind)); }; };

    column(1);
    button("none", at_point(E::none));
    button("exp1", at_point(E::exp1));
    button("exp2", following(E::exp2));
    button("exp3", following(E::exp3));
    button("exp4", following(E::exp4));
    button("smoke_03", at_point(E::smoke_03));
    button("skull", at_point(E::skull));
    button("vulcano", at_point(E::vulcano));

    column(2);
    button("none", [] {});
    const std::pair<const char*, S> column2[] = {{"w1_brick", S::w1_brick}, {"w1_vase1", S::w1_vase1},
                                                 {"w1_vase2", S::w1_vase2}, {"w1_wheel", S::w1_wheel},
                                                 {"w2_box1", S::w2_box1},   {"w2_box2", S::w2_box2},
                                                 {"w2_stone", S::w2_stone}};
    for (auto [caption, kind] : column2) button(caption, fan(kind));

    column(3);
    const std::pair<const char*, S> column3[] = {
        {"w3_barrel_blue", S::w3_barrel_blue}, {"w3_barrel_green", S::w3_barrel_green},
        {"w3_barrel_brown", S::w3_barrel_brown}, {"w3_icicle", S::w3_icicle}, {"w3_snow", S::w3_snow},
        {"w4_coffin1", S::w4_coffin1}, {"w4_coffin2", S::w4_coffin2}, {"w4_coffin3", S::w4_coffin3},
        {"w4_stone", S::w4_stone}};
    for (auto [caption, kind] : column3) button(caption, fan(kind));

    column(4);
    // A repeat button: each pass while it is held throws on both sides of the origin.
    button("scrap1", [] {
        Pool::ScrapDirt(S::scrap1, {-3, 0}, 10, 1, 2, false, 0.3f);
        Pool::ScrapDirt(S::w4_coffin2, {3, 0}, 10, 4, 2, false, 0.3f);
    }, true);
    button("scrap2", fan(S::scrap2));
    button("scrap3", [] { SparkBurst(); });
    button("scrap4", single(S::scrap4), true);
    button("scrap5", fan(S::scrap5));
    button("scrap6", single(S::scrap6), true);
    button("scrap7", single(S::scrap7), true);
}
