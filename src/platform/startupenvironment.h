#pragma once

#include <QByteArray>
#include <QMap>

namespace platform {

// Environment variables by name. A variable set to nothing is there, empty.
using Environment = QMap<QByteArray, QByteArray>;

// The variables to set before Qt starts, given the environment the program
// was started in. A variable the user set is never changed.
Environment startupEnvironment(const Environment &given);

// Sets the variables startupEnvironment() asks for in this process.
void applyStartupEnvironment();

} // namespace platform
