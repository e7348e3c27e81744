#pragma once

// The platform layer: windows and controls placed in twips, menus, a timer,
// modal windows, the message box, the clock's text and the random generator,
// on top of Qt Widgets. The clock, the random generator and the message box
// can be replaced (setClock, setRandomSource, setMessageBox), so tests can
// control them.

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/contrast.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/twips.h"
