/*
 * Empties the case summary that the data forms append to.
 */
#include "LumavOrbital/runstate/CaseSummary.h"

std::string RunSummaryText;

void ResetCaseSummary() { RunSummaryText.clear(); }
