#pragma once

// The platform layer: windows and controls placed in twips, menus, a timer,
// modal windows, the message box, the clock's text and the random generator,
// on top of Qt Widgets. The clock, the random generator and the message box
// can be replaced (setClock, setRandomSource, setMessageBox), so tests can
// control them.

#include "platform/accessibility/accessibility.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "platform/core/twips.h"
#include "platform/startup/application.h"
#include "platform/widgets/contrast.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/frame.h"
#include "platform/widgets/label.h"
#include "platform/widgets/messagebox.h"
#include "platform/widgets/picturebox.h"
