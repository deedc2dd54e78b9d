/*
 * Starts the application, opens the main window with the settings path derived from the
 * executable's, and runs the event loop.
 */
#include <QApplication>

#include "app/caption_rotation.h"
#include "app/ini_path.h"
#include "app/main_window.h"
#include "programs/heap_reuse.h"

int main(int argc, char* argv[]) {
  ventaric::KeepFreedMemoryForNextEstimate();
  QApplication app(argc, argv);
  const QString title = QString::fromLatin1(ventaric::kProductTitle.data(),
                                            static_cast<qsizetype>(ventaric::kProductTitle.size()));
  QApplication::setApplicationName(title);
  // Built after app, which applicationFilePath needs, and destroyed before it.
  ventaric::TMain Main(ventaric::IniPathFor(QCoreApplication::applicationFilePath()));
  Main.show();
  Main.activateWindow();
  return QApplication::exec();
}
