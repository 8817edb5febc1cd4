// The manoeuvre form's plain number boxes and the record fields they show, in one table per group,
// read in one direction by the load and in the other by the store.
#include <cstdint>
#include <span>
#include <string>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

namespace {

using F = FrmPulsesForm;
using M = ManoeuvreRecord;

// A box, the field it shows and the pattern it is shown with (none: the default text of a Double,
// which carries the user's decimal separator and reads back through the locale reader).
struct FieldBox {
    forms::TextBox F::*box;
    double M::*field;
    const char* pattern = nullptr;
};

// In the order the load writes them: the half arc's box copies itself into the coefficient box, so
// the coefficient comes first.
const FieldBox kArcsAndCriteria[] = {
    {&F::Text1, &M::NbSimples},          {&F::Text3, &M::NbDoubles},        {&F::Text5, &M::CoefBeta},
    {&F::Text6, &M::HalfArc},            {&F::Text7, &M::OppositeShift},    {&F::Texte1, &M::AltApoLimit},
    {&F::Texte2, &M::EccLimit},          {&F::Texte3, &M::PulsesBeforeCriteria},
    {&F::Texte6, &M::TimeEndDuration},   {&F::Texte5, &M::NbArcsScheduled}, {&F::Texte10, &M::AltPerLimit},
    {&F::Text15, &M::VInfinityLimit},    {&F::Text21, &M::ActualAltLimit},  {&F::Text22, &M::VLimit},
    {&F::Text23, &M::PerigeeDV},         {&F::Texte13, &M::CorrectionFactor}, {&F::Text19, &M::ReduceThrust},
};

const FieldBox kBody1[] = {
    {&F::Texte4, &M::Body1Time0, "# ##0.0000"}, {&F::Texte7, &M::Body1Theta},    {&F::Texte9, &M::Body1Raan},
    {&F::Texte15, &M::Body1ArgPer},             {&F::Texte8, &M::Body1Inclination}, {&F::Texte16, &M::Body1Ecc},
    {&F::Texte25, &M::Body1PeriodDays},
};

// Body 2's elements and the Sun-pressure area shown beside them.
const FieldBox kBody2[] = {
    {&F::Texte18, &M::Body2Time0, "#,##0."}, {&F::Texte17, &M::Body2Theta},    {&F::Texte21, &M::Body2Raan},
    {&F::Texte19, &M::Body2ArgPer},          {&F::Texte14, &M::Body2Inclination}, {&F::Texte20, &M::Body2Ecc},
    {&F::Texte26, &M::Body2PeriodDays},      {&F::Text13, &M::SunPressureArea},
};

std::span<const FieldBox> Table(F::RecordBoxes group) {
    switch (group) {
        case F::RecordBoxes::ArcsAndCriteria: return kArcsAndCriteria;
        case F::RecordBoxes::Body1: return kBody1;
        case F::RecordBoxes::Body2: return kBody2;
        case F::RecordBoxes::Extension: break;
    }
    return {};
}

// The extension slots DN(13).Values(1 .. 6).
forms::TextBox F::* const kExtensionValues[] = {&F::Text24, &F::Text25, &F::Text26, &F::Text27, &F::Text28, &F::Text29};

std::string BoxText(double v, const char* pattern) { return pattern ? FormatPattern(v, pattern) : rt::CStr(v); }

}  // namespace

void FrmPulsesForm::ShowRecordBoxes(RecordBoxes group) {
    if (group == RecordBoxes::Extension) {
        ExtensionRecord& x = DN[KindExtension13];
        for (int k = 1; k <= 6; ++k) QuietStep([&] { (this->*kExtensionValues[k - 1]).SetText(rt::CStr(x.Values[k])); });
        return;
    }
    for (const FieldBox& b : Table(group)) QuietStep([&] { (this->*b.box).SetText(BoxText(DPU.*b.field, b.pattern)); });
}

void FrmPulsesForm::StoreRecordBoxes(RecordBoxes group) {
    if (group == RecordBoxes::Extension) {
        ExtensionRecord& x = DN[KindExtension13];
        for (int k = 1; k <= 6; ++k) QuietStep([&] { x.Values[k] = ValueOf(this->*kExtensionValues[k - 1]); });
        return;
    }
    for (const FieldBox& b : Table(group)) QuietStep([&] { DPU.*b.field = ValueOf(this->*b.box); });
}

void FrmPulsesForm::ShowDragBox() { Text16.SetText(rt::CStr(DPU.AeroArea) + " " + rt::CStr(DPU.AeroModel)); }

// One or two numbers: the area, then the atmosphere model (1 when absent).
void FrmPulsesForm::StoreDragBox() {
    const std::string drag = rt::Trim(Text16.Text());
    DPU.AeroArea = ValText(Text16.Text());
    const long blank = rt::InStr(drag, " ");
    if (blank > 0) DPU.AeroArea = ValText(rt::Left(drag, blank));
    DPU.AeroModel = 1;
    if (blank > 0) QuietStep([&] { DPU.AeroModel = static_cast<std::int16_t>(rt::CLng(ValText(rt::Mid(drag, blank)))); });
}

std::string FrmPulsesForm::StoredBodyName(int index) {
    forms::ComboBox& list = ListeModifiable1(index);
    const int first = static_cast<int>(NumeroOrdreListIndexMinimum(index));
    std::string entry = first < list.ListCount() ? list.List(first) : "";
    // The empty entry has the Sun's code; a cleared selection matches no entry at all.
    if (entry.empty() || PlanetNumber(entry) != PlanetNumber(list.Text())) entry = list.Text();
    return TrimUcase(entry);
}
