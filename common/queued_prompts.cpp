/*
 * Drains queued boxes one at a time; the flag stops a box's own event loop from starting a second
 * drain.
 */
#include "queued_prompts.h"

#include <QScopedValueRollback>
#include <QTimer>

void QueuedPrompts::ShowAll() {
    if (showing) return;
    const QScopedValueRollback<bool> inLoop(showing, true);
    while (!boxes.isEmpty()) ShowPrompt(boxes.takeFirst());
}

void QueuedPrompts::ShowFromEventLoop() {
    if (!boxes.isEmpty()) QTimer::singleShot(0, this, &QueuedPrompts::ShowAll);
}
