#pragma once

class QWidget;

namespace platform {

class Form;

// Loads and shows the program's main window.
void loadAndShow(Form *form);

// Takes ownership of the window, loads it, shows it modal to the program and
// returns once it has been unloaded.
void showModal(Form *form);

// The window a modal box opened now belongs to: the open modal box, if any,
// else the main window.
QWidget *modalOwner();

// Closes and destroys a window, also from one of its own handlers.
void unload(Form *form);

// Ends the program at once with status 0: no handler runs after this.
void end();
bool hasEnded();

} // namespace platform
