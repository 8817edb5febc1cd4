#pragma once
// File > Open Data as the analyst does it: the case chosen in the browser with Details, and every data
// form validated in turn.
#include <gtest/gtest.h>

#include <initializer_list>

#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/forms/Form.h"

inline void OpenAndValidateCase(int record) {
    FrmDessin().mnuOpen.RaiseClick();
    FrmListeMaForm& browser = FrmListeMa();
    ASSERT_TRUE(browser.Visible());
    browser.DéfilementH1.SetValue(record);
    browser.Check3.SetValue(forms::vbChecked);
    browser.Command1.RaiseClick();
    for (forms::Form* f :
         std::initializer_list<forms::Form*>{&frmConfig(), &FrmEllipse(), &FrmPulses(), &FrmManoeuvres()}) {
        ASSERT_TRUE(f->Visible()) << f->Name() << " validated itself away";
        f->FindControl("Command1")->RaiseClick();  // Validation
    }
}
