#pragma once

// The platform layer: the windows, controls, menus, timer, clock and random
// generator that the rest of the program builds on, with every place and size
// in twips.
//
// Operations
//   geometry       Form::outer*/setOuter* (windows, outer rectangle);
//                  setBounds/setLeft/setTop/setWidth/setHeight (controls)
//   visibility     QWidget::setVisible on labels, frames and buttons;
//                  QMenu::menuAction()->setVisible on top-level menus, and the
//                  menu bar goes when none is visible
//   text, font     QLabel::setText/text, setFont/setFontSize/setForeColor
//   picture        PictureBox::setPicture (the box takes the picture's size)
//   check mark     QAction::setChecked
//   windows        loadAndShow, showModal, unload, end, screenWidth/screenHeight
//   message box    msgBox(prompt, Information, title)
//   clock          timeText, dateText
//   random         randomize, rnd, floorInt
//
// Events
//   Load           Form::Form_Load, before a window is first shown
//   Click          QAction::triggered, QPushButton::clicked, Label::click
//   DblClick       Label::dblClick, Frame::dblClick, Form::dblClick (bare client area)
//   Timer          Timer::timeout
//
// The clock, the random generator and the message box can be replaced with
// setClock, setRandomSource and setMessageBox.

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/twips.h"
