#pragma once
// How the save path speaks to the user.
#include <QString>

namespace SavePath {

// Says `text` to the user: once the action has returned where an event loop runs, else at once.
void Say(const QString& text);

// What a file that a stopped or failed save may have left half stored may hold.
QString TwoRunsText();

}  // namespace SavePath
