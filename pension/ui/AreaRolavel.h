#pragma once
// The fields of a screen in an area that scrolls, so that the window fits a 1366×768 screen with its
// button bars in view; the field that takes the focus is scrolled into view.
class QVBoxLayout;

// Adds the area to the layout with this stretch and returns the layout of its contents.
QVBoxLayout* AreaRolavel(QVBoxLayout* corpo, int esticar = 3);
