#pragma once
// The focus body's part in the orbit form: its frame, its constants and the period of an ellipse
// around it.
#include <string>

// True for the Earth, by either of its names (any case, blanks around).
bool IsEarthFocus(const std::string& focus);
// Tilt of the focus frame against the ecliptic: the Earth's equator for the Earth, else 0.
double FocusFrameTilt(const std::string& focus);
// The caption that names the reference frame of the focus.
std::string FrameCaption(const std::string& focus);
// Radius of the focus body (m); 0 for a body outside the body table.
double FocusRadius(const std::string& focus);
// Period (s) of the ellipse of apsis altitudes altApo and altPer (m) around the focus, with the
// focus's own gravitational parameter and radius; the radius is also left in *radius when given.
// A body outside the body table (no gravitational parameter) raises a division by zero.
double EllipsePeriod(double altApo, double altPer, const std::string& focus, double* radius = nullptr);
