#pragma once
#include "engine/scene/Handle.h"
#include "menus/framework/dialogs/Dialog.h"
#include "menus/framework/dialogs/GoldPanelCanvas.h"

/// The reward pop-up dialog. Used as: GoldPanel::Show(), then
/// Dialog<GoldPanel>::Instance()->GoldPanelCanvas()->SetOnStart(amount, kind, callback).
class GoldPanel : public Dialog<GoldPanel> {
public:
    static constexpr const char* kTemplateName = "GoldPanel";

    static void Show() { Dialog<GoldPanel>::Open(); }
    static void Hide() { Dialog<GoldPanel>::Close(); }
    /// Opens the pop-up on an amount already paid: coins (kind 0), bitcoins (1) or rockets (2).
    static void ShowPaid(float amount, int kind);

    /// The content among the pop-up's children, looked up once.
    ::GoldPanelCanvas* GoldPanelCanvas();

private:
    engine::Handle<::GoldPanelCanvas> goldPanelCanvas;
};
