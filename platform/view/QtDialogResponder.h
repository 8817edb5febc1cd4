#pragma once
// Answers the program's message and input boxes with real Qt dialogs. Escape and the close box
// answer a message box with its Cancel, its only button or No; a box that offers Abort waits for a
// button instead, since Abort ends the program.
#include <memory>
#include <string>

class QInputDialog;

void InstallQtDialogResponder();

// The widest a dialog's text runs before it breaks into lines, in pixels.
constexpr int kDialogTextWidth = 480;
// The width a window needs for its whole title in the title bar, in pixels.
class QString;
int TitleBarWidth(const QString& title);
// The input box as the responder shows it.
std::unique_ptr<QInputDialog> MakeInputDialog(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText);
