#pragma once
// What the run output needs at the start of every run, called by the run driver after it deleted the
// run's files: new result tables at the first row, a point file with its header and a thinning that
// counts from the run's first point, point tables created anew, and an eccentricity trace that
// begins with its header. Without it a second run of the program would write its rows into the
// deleted table, lose its point-file header and go on thinning from the first run's count.
void StartRunOutput();
