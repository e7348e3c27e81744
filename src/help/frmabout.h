#pragma once

#include "platform/form.h"

// The About box: the program's name and version, the maker's logo and name,
// a credit line and a copyright line. Loaded afresh at each opening.
class FrmAbout : public platform::Form
{
    Q_OBJECT

public:
    explicit FrmAbout(QWidget *parent = nullptr);

protected:
    void Form_Load() override;
};
