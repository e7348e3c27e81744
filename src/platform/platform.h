#pragma once

// The platform layer as the program's windows see it: windows and controls
// placed in twips, menus, a timer, modal windows, the message box, the clock's
// text, the random generator and what a screen reader is told. The clock, the
// random generator and the message box can be replaced (setClock,
// setRandomSource, setMessageBox), so tests can control them.
//
// Behind it, in rooms of their own (the README's source layout is the map):
// core (twips, clock, random, timer; Qt Core alone), placement (where a window
// goes and its frame; the one room that speaks to the X server), accessibility
// (the buses and the screen reader; the one room that links Qt D-Bus), widgets
// (forms and controls) and startup (the program's start, which only main() uses).

#include "platform/accessibility/accessibility.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "platform/widgets/contrast.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/frame.h"
#include "platform/widgets/label.h"
#include "platform/widgets/messagebox.h"
#include "platform/widgets/picturebox.h"
#include "platform/widgets/screen.h"
#include "platform/widgets/windows.h"
