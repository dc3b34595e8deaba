// The debug module's panel, as a debug build has it (a release build links
// DebugFacadeRelease.cpp in its place).
#include "devtools/debug/DebugFacade.h"

#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"
#include "engine/log/WindowTrace.h"
#include "devtools/debug/DebugSettings.h"
#include "devtools/debug/module/DebugConsole.h"
#include "devtools/debug/module/HUDFPS.h"
#include "devtools/debug/module/LogHandler.h"
#include "devtools/debug/module/SwipeHandler.h"

namespace Plonkar::DebugModule {

// A handle, not an owner: the component belongs to its world object, and each use asks Get()
// whether it is still there.
engine::Handle<DebugFacade> DebugFacade::p_instance;

// Creates the panel on first use and again if the earlier one is gone. The object is kept across
// scene loads; without a current world the result is null.
DebugFacade* DebugFacade::instance() {
    if (auto* live = p_instance.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* object = world->CreateObject(kObjectName);
    world->DontDestroyOnLoad(object);
    p_instance = object->AddComponent<DebugFacade>();
    return p_instance.Get();
}

// Looks at the handle directly, so asking about the bar never creates the panel.
bool DebugFacade::isDebug() {
    auto* live = p_instance.Get();
    return live && live->pIsDebug;
}

void DebugFacade::isDebug(bool open) {
    auto* live = p_instance.Get();
    if (!live) {
        engine::Log::Warning("the debug panel does not exist; its bar cannot be opened");
        return;
    }
    if (open) live->OnShow();
    else live->OnHide();
}

std::function<void()> DebugFacade::CustomAction() {
    auto* panel = instance();
    // Without a panel the caller gets an empty function, which can be called without a check.
    return panel ? panel->customAction : [] {};
}

void DebugFacade::CustomAction(std::function<void()> action) {
    // An empty action is replaced by one that does nothing, so a caller can clear the button by
    // passing none.
    if (auto* panel = instance()) panel->customAction = action ? std::move(action) : [] {};
}

bool DebugFacade::Init() {
    instance();
    // True even if no panel could be made for lack of a world.
    return true;
}

// Has to run before the first press of "CONSOLE", because OnConsole makes its window from this
// template.
void DebugFacade::RegisterTemplates(engine::World& world) { Console::DebugConsole::RegisterTemplate(world.templates()); }

void DebugFacade::OnEnable() {
    // Enabling can happen more than once; a second handler would report each swipe twice.
    if (swipe) return;
    auto* handler = gameObject().AddComponent<SwipeHandler>();
    handler->minTouchCount = DebugSettings::Instance().touchesToSwipe;
    handler->onShow.Add(this, [this] { OnShowPanelEvent(); });
    handler->onHide.Add(this, [this] { OnHidePanelEvent(); });
    swipe = handler;
}

void DebugFacade::OnShow() {
    const bool wasOpen = pIsDebug;
    pIsDebug = true;
    // Despite its name, the flag is false until the first opening and true from then on. Log
    // collection starts at that moment, so earlier lines are not in the console.
    if (!isFirstOpen) {
        isFirstOpen = true;
        auto* handler = gameObject().AddComponent<Logs::LogHandler>();
        for (auto* event : {&handler->OnAssert, &handler->OnError, &handler->OnException, &handler->OnLog,
                            &handler->OnWarning})
            event->Add(this, [this](const Logs::LogLine& line) { OnReceiveLog(line); });
        logHandler = handler;
    }
    // Traced only on a real change, so showing an open bar again adds nothing to the trace.
    if (!wasOpen) TraceWindow("DebugBar", true);
}

void DebugFacade::OnHide() {
    const bool wasOpen = pIsDebug;
    pIsDebug = false;
    // A console on screen stays there; a hidden one goes, and "CONSOLE" makes a new one.
    if (auto* c = console.Get(); c && !c->gameObject().activeSelf()) {
        world().Destroy(&c->gameObject());
        console.Reset();
    }
    // The log handler is left in place, so lines are still collected while the bar is closed.
    if (wasOpen) TraceWindow("DebugBar", false);
}

void DebugFacade::OnReceiveLog(const Logs::LogLine& log) {
    counletter += static_cast<int>(engine::Utf8Length(log.message));
    // The text is emptied whole, not trimmed from the front. With a limit of 100 and 90 counted, a
    // message of 20 gives 110, so the old text goes and only the new line remains. Type names and
    // separators are not counted.
    if (counletter > kConsoleCharacters) {
        s.clear();
        counletter = 0;
    }
    s += "\n" + std::string(Logs::LogTypeName(log.type)) + ": " + log.message;
    if (auto* c = console.Get()) {
        // The console is given the complete text each time, so it also follows when the text has
        // been emptied.
        c->ClearText();
        c->AddText(s);
    }
}

void DebugFacade::OnConsole() {
    auto* c = console.Get();
    if (!c) {
        engine::Object* object = world().templates().Instantiate(Console::DebugConsole::kTemplateName);
        c = object ? object->GetComponent<Console::DebugConsole>() : nullptr;
        if (!c) {
            engine::Log::Error("the template \"ConsoleTemplate\" holds no DebugConsole; the console cannot open");
            // The half-made object is removed, otherwise each further press would leave another
            // one behind.
            if (object) world().Destroy(object);
            return;
        }
        console = c;
        TraceWindow("DebugConsole", true);
    } else {
        c->Toggle();
        TraceWindow("DebugConsole", c->gameObject().activeSelf());
    }
    // Done for a new console and a toggled one alike, so a console made after log lines came in
    // still shows them.
    c->ClearText();
    c->AddText(s);
}

void DebugFacade::OnFPS() {
    const bool wasOn = showFPS;
    showFPS = !showFPS;
    if (wasOn) {
        // Looked up when needed, since no pointer to the counter is kept; if it is already gone,
        // only the flag changes.
        if (auto* window = GetComponent<FPS::HUDFPS>()) world().Destroy(window);
    } else {
        gameObject().AddComponent<FPS::HUDFPS>();
    }
    TraceWindow("HUDFPS", showFPS);
}

void DebugFacade::OnCustom() {
    if (customAction) customAction();
}

void DebugFacade::OnGUI() {
    if (!pIsDebug) return;
    const auto& screen = world().screen();
    const engine::Rect bar = BarRect(screen.width, screen.height);
    // A copy of the skin's button style: changing the skin itself would
    // resize the buttons of every tool drawn after the bar.
    engine::GuiStyle button = engine::GUI::skin().button;
    // Three buttons take 3 * 0.325 = 0.975 of the bar's width, which leaves the rest for the gaps.
    button.fixedWidth = bar.width * 0.325f;
    button.fixedHeight = bar.height * 0.8f;
    // Cut to a whole size: a bar 810 wide gives 40.5, used as 40.
    button.fontSize = static_cast<float>(static_cast<int>(bar.width * 0.05f));
    engine::GUI::Box(bar);
    engine::GUILayout::BeginArea(bar);
    engine::GUILayout::BeginHorizontal({engine::GUILayout::Width(bar.width)});
    const bool fps = engine::GUILayout::Button("FPS", &button);
    const bool consoleButton = engine::GUILayout::Button("CONSOLE", &button);
    const bool custom = engine::GUILayout::Button("CUSTOM", &button);
    engine::GUILayout::EndHorizontal();
    engine::GUILayout::EndArea();
    // The presses are handled only after the layout groups are closed, so an action that creates
    // or destroys windows does not run between a Begin and its End.
    if (fps) OnFPS();
    if (consoleButton) OnConsole();
    if (custom) OnCustom();
}

void DebugFacade::OnDestroy() {
    // Only the registered panel clears the handle; a second one being destroyed leaves it alone.
    if (p_instance.Get() == this) p_instance.Reset();
}

}  // namespace Plonkar::DebugModule
