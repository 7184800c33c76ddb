#pragma once

#include <QList>
#include <QObject>

#include "user_prompt.h"

// Boxes that wait their turn: they show one at a time, in the order they were added, never
// one inside another's event loop.
class QueuedPrompts : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void Add(const PromptRequest& box) { boxes.append(box); }
    // Shows the boxes waiting, unless one already shows: its loop shows the rest after it.
    void ShowAll();
    // Shows them from the event loop. A device does not signal again while a slot of its
    // signal runs, so a box opened there would leave what arrives while it shows unread.
    void ShowFromEventLoop();

private:
    QList<PromptRequest> boxes;
    bool showing = false;
};
