#pragma once
// Base of the collection events' dialogs: what the reward bubble asks of them.

#include "ui/dialog.h"

namespace Qorbin {

class IEventDialog : public Dialog {
public:
    // The owner event's last claimed step becomes `index`.
    virtual void SetLatestClaimedReward(int index) { (void)index; }
    // The caption that closes the dialog, then the description.
    virtual void SetButtonTextToPlay() {}
};

}  // namespace Qorbin
