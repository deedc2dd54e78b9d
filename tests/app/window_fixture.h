#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/main_window.h"

namespace ventaric {

/// A message box that appeared while a test ran, and what the window showed at that moment.
struct SeenDialog {
  QString title;
  QString text;
  bool results_visible = false;
};

/// Drives a real main window on its own settings file in a temporary folder. A watchdog
/// closes every modal dialog and records it; a test that does not expect one fails.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  /// Opens the window and waits for its first activation.
  void Open();
  /// Closes the window as the user would.
  void Close();
  /// Writes the settings file before the window opens.
  void StoreSettings(const QByteArray& bytes) const;
  /// The settings file's lines (empty when there is none).
  QList<QByteArray> StoredLines() const;

  QLineEdit* Box(const char* name) const;
  QWidget* Control(const char* name) const;
  /// Puts the focus on `name`, waiting until it has it.
  void Focus(const char* name);
  /// Replaces the text of `name` by typing, leaving the focus in it.
  void Type(const char* name, const QString& text);
  /// Types into `name` and moves the focus to the next box with Tab.
  void TypeAndLeave(const char* name, const QString& text);
  bool IsRed(const char* name) const;
  bool ResultsShown() const;
  /// The six result texts: InvCnt, HaCnt, FaCnt, FfCnt, ARes, PRes.
  QStringList Results() const;
  /// Waits until the watchdog has seen a dialog.
  bool WaitForDialog();
  /// Takes the dialogs seen so far; unclaimed ones fail the test.
  std::vector<SeenDialog> TakeDialogs();

  QTemporaryDir dir_;
  QString ini_path_;
  std::unique_ptr<TMain> window_;

 private:
  void CloseModalDialog();

  QTimer watchdog_;
  std::vector<SeenDialog> dialogs_;
};

}  // namespace ventaric
