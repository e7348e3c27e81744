#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace platform {

class Form;

// Runs the program: loads and shows the start-up window, then delivers events
// until the program ends. Returns the exit status.
int run(int argc, char **argv, const std::function<std::unique_ptr<Form>()> &createStartupForm);

template<class StartupForm> int run(int argc, char **argv)
{
    return run(argc, argv, [] { return std::make_unique<StartupForm>(); });
}

// Loads and shows a window the way run() shows the start-up window.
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

// The whole screen, in twips.
int screenWidth();
int screenHeight();

} // namespace platform
