// kasarindo_pictures holds the layout pictures as Qt resources (":/pictures/cockroach.bmp" and the rest),
// rendered from the drawings in art/ at build time and added by qt_add_resources in art/CMakeLists.txt.
// This file only gives the static library an object of its own; Qt's build rules link the resource
// objects into every program that links the library, so no Q_INIT_RESOURCE call is needed.
