#pragma once
// The general information panel (UIPrefabs::panelInfo): a title, either plain
// or on a ribbon, a message on its background, and a button.
//
//   auto* info = UILoader::Instance()->PushDialog(std::string(UIPrefabs::panelInfo));
//   if (info) info->GetBehaviour<DialogInfo>()->SetTitleAndMessageWithKeys("Oops", "No coins", true, true);

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/dialog.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class DialogInfo : public Dialog {
public:
    // ---- scene objects (set by the resource) ----
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> message;
    engine::Handle<engine::GameObject> titleRibbon;   // the ribbon, with its own text
    engine::Handle<engine::Text> ribbonTitleText;
    engine::Handle<engine::GameObject> messageBackground;
    engine::Handle<engine::Button> button;

    // Sets the message text.
    void SetText(const std::string& messageText);
    // Sets the message; with showRibbon the title goes on the shown ribbon and the
    // plain title is emptied, otherwise the ribbon hides and the plain title shows
    // it. showButton shows the button; without it the button is left as it is.
    void SetTitleAndMessageWithKeys(const std::string& titleText, const std::string& messageText, bool showRibbon,
                                    bool showButton);

    // Registers the panel's template under UIPrefabs::panelInfo: a dimming
    // backdrop and a scaled panel whose button closes it.
    static void RegisterTemplate(engine::Scene& scene);
};

}  // namespace Qorbin
