// Command line of artrender: what to render, how big, in which file format, with which transforms.
#pragma once

#include <QString>
#include <QStringList>

enum class OutputFormat { Bmp24, Bmp8, Ico16, Png };

struct RenderOptions {
  QString input;
  QString output;
  int width = 0;   // pixels
  int height = 0;  // pixels
  OutputFormat format = OutputFormat::Bmp24;
  double rotation = 0;  // degrees, clockwise on screen, about the centre of the output
  double scale = 1;     // the drawing's size, about the centre of the output: below 1 leaves a margin
  bool flipX = false;   // mirror left and right after rotating
  bool crisp = false;   // no antialiasing: hard pixel edges (the wall tile)
  QStringList show;     // element ids made visible
  QStringList hide;     // element ids made invisible
};

// Parses argv (without the program name). On failure returns false and puts the reason in *error.
bool parseRenderOptions(const QStringList& args, RenderOptions* options, QString* error);

QString renderUsage();
