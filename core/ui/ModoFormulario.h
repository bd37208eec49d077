#pragma once
// Browse and edit modes of a screen, applied to every control under it. The property "Tag" (an int)
// keeps the original's exceptions: 99 leaves a control unchanged, 98 marks a radio group that works the
// other way, 2 reverses the rule of grids and buttons, 66 is a button enabled only in edit mode.
// A radio group is a QGroupBox with the property "radioGroup" set to true.
class QWidget;

void ModoConsulta(QWidget* formulario);
void ModoEdicao(QWidget* formulario);
