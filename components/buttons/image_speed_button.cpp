/*
 * Passes its image list and index to the painter through Content and repaints on any change of
 * list, index or list contents. The action link is created on the first non-null action.
 */
#include "components/buttons/image_speed_button.h"

#include "components/buttons/image_speed_button_action_link.h"

TWkImageSpeedButton::TWkImageSpeedButton(QWidget* parent) : TWkCustomSpeedButton(parent) {
    FImageChangeLink.OnChange = [this](TImageList&) {
        update();
    };
}

TWkImageSpeedButton::~TWkImageSpeedButton() {
    // Unregisters, so the list no longer calls into the destroyed button.
    SetImages(nullptr);
}

void TWkImageSpeedButton::SetImages(TImageList* images) {
    if (images == Images())
        return;
    if (Images())
        Images()->UnRegisterChanges(FImageChangeLink);
    if (images)
        images->RegisterChanges(FImageChangeLink);
    update();
}

void TWkImageSpeedButton::SetImageIndex(int value) {
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    update();
}

void TWkImageSpeedButton::SetHotTrackImageIndex(int value) {
    if (value == FHotTrackImageIndex)
        return;
    FHotTrackImageIndex = value;
    update();
}

TButtonContent TWkImageSpeedButton::Content(TWkButtonState state) const {
    TButtonContent content = TWkCustomSpeedButton::Content(state);
    content.images = Images();
    content.imageIndex = FImageIndex;
    // The hot image is used only with HotTrack on, the mouse over the button and an index other
    // than -1.
    if (HotTrack() && MouseInControl() && FHotTrackImageIndex != -1)
        content.imageIndex = FHotTrackImageIndex;
    return content;
}

QAction* TWkImageSpeedButton::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TWkImageSpeedButton::SetAction(QAction* action) {
    // Clearing the action when none was set creates no link.
    if (!FActionLink && !action)
        return;
    if (!FActionLink)
        FActionLink = new TWkImageSpeedButtonActionLink(this);
    FActionLink->SetAction(action);
}
