/*
 * Closes the popup by handing its whole object to the scene.
 */
#include "ui/info_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Qorbin {

void InfoPopup::ClosePopup() { scene().Destroy(&gameObject()); }

}  // namespace Qorbin
