#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

namespace platform {

// Environment variables by name. A variable set to nothing is there, empty.
using Environment = QMap<QByteArray, QByteArray>;

// The variables to set before Qt starts, given the environment the program
// was started in. A variable the user set is never changed.
Environment startupEnvironment(const Environment &given);

// Sets the variables startupEnvironment() asks for in this process.
void applyStartupEnvironment();

// The variables to set only while Qt starts, given the environment and
// whether XDG_RUNTIME_DIR names a runtime folder Qt takes as it is (a folder
// of the user's own, which only the user may enter). Empty where it does.
Environment whileQtStarts(const Environment &given, bool runtimeFolderFit);

// Whether the folder is one Qt takes as a runtime folder as it is, without
// making it or changing its permissions.
bool isRuntimeFolderFit(const QByteArray &path);

// Sets whileQtStarts()'s variables for its lifetime, then puts back what
// the program was started with.
class QtStarting
{
public:
    QtStarting();
    ~QtStarting();
    QtStarting(const QtStarting &) = delete;
    QtStarting &operator=(const QtStarting &) = delete;

    // Whether Qt starts with the stand-ins, and says something of them.
    bool standsIn() const { return !m_given.isEmpty() || !m_unset.isEmpty(); }

private:
    Environment m_given;
    QList<QByteArray> m_unset;
};

} // namespace platform
