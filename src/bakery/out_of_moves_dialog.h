#pragma once
// The "Out of moves" dialog of a bakery level: "Try again" starts the level
// afresh with 30 moves, "Home" goes back to the home screen (the back button
// too). The level is not skipped either way.

#include <string_view>

#include "ui/dialog.h"

namespace engine {
class Scene;
}

namespace Qorbin {

class OutOfMovesDialog : public Dialog {
public:
    static constexpr std::string_view kPath = "UIPrefabs/Bakery/OutOfMoves";
    enum class Choice { Home, TryAgain };

    Choice choice = Choice::Home;

    // Pushes the dialog on the stack; null when it cannot be made.
    static OutOfMovesDialog* Push();
    static void RegisterTemplate(engine::Scene& scene);

    void TryAgain();
    void GoHome();
};

}  // namespace Qorbin
