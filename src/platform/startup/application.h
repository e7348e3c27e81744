#pragma once

#include <functional>
#include <memory>

namespace platform {

class Form;

// Runs the program: loads and shows the start-up window, then delivers events
// until the program ends. Returns the exit status.
int run(int argc, char **argv, const std::function<std::unique_ptr<Form>()> &createStartupForm);

template<class StartupForm> int run(int argc, char **argv)
{
    return run(argc, argv, [] { return std::make_unique<StartupForm>(); });
}

} // namespace platform
