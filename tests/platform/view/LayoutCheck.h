#pragma once
// The layout check of the view's tests: no two visible controls of one container overlap, every
// control lies inside its container (or, when hidden, wholly outside it, parked), and every caption
// and text fits its control at the control's font as the view draws it; a disabled control looks
// disabled.
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/view/QtView.h"

class QWidget;
class QMargins;

namespace layoutcheck {

std::string NameOf(const forms::Control& c);
// Why a control's caption or text does not fit its widget ("" when it fits).
std::string CaptionFault(const forms::Control& c, QWidget* w);
// Every layout fault of a loaded form rendered by the view, each naming the form and the controls.
// Two overlapping visible controls pass when `mayOverlap` says so. At run time (`shownOnly`) only
// the controls shown count (a control in a hidden frame is not shown): a hidden one may lie anywhere.
using OverlapRule = bool (*)(const forms::Control&, const forms::Control&);
std::vector<std::string> LayoutFaults(view::QtView& view, forms::Form& form, OverlapRule mayOverlap = nullptr,
                                      bool shownOnly = false);
std::string Lines(const std::vector<std::string>& faults);
// The shown picture boxes of a form that its window does not show whole: cut at the window's edge or
// behind its scroll bars.
std::vector<std::string> PicturesCutOff(view::QtView& view, forms::Form& form);

// What hides a panel the analyst is looking at: another shown window over it (each window framed by
// `frame`, the window manager's border), or a shown control of its container stacked over it.
std::vector<std::string> PanelCovered(view::QtView& view, forms::Control& panel, const QMargins& frame);

// Texts printed over other texts in a picture box (the letters of one over the letters of the
// other), each pair named.
std::vector<std::string> TextOverText(forms::PictureBox& picture);

}  // namespace layoutcheck
