#pragma once
// The list that holds actions (their parent object), with the image list their image numbers
// refer to. A control linked to one of its actions takes those images when it has none.

#include "platform/ui/image_list.h"

#include <QObject>

class TActionList : public QObject {
public:
    using QObject::QObject;

    // The caller's list; nullptr for none, and once the list is destroyed (it clears the link).
    TImageList* Images() const { return FImagesLink.Sender(); }
    void SetImages(TImageList* images) {
        if (images == Images())
            return;
        if (Images())
            Images()->UnRegisterChanges(FImagesLink);
        if (images)
            images->RegisterChanges(FImagesLink);
    }

private:
    TChangeLink FImagesLink;
};
