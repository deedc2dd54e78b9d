#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <optional>

#include "estimate/pipelining.h"
#include "study/meet_search.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The design a fit chose and the pipelining it was estimated with.
struct FitResult {
  MeetCandidate design;
  Pipelining pipelining;
};

/// "Fit to requirements…": bands with their requirements, what to minimise and optionally a
/// clock with a library's delays. Fit searches (Meet) beside the window with a busy cursor and a
/// progress line; Cancel stops a running search, or closes the dialog. A chosen design is handed
/// to `apply`; the search takes the window's texts from `texts` as it starts.
class FitDialog : public QDialog {
  Q_OBJECT

 public:
  /// `interp`: the window's interpolation, which every candidate is built with.
  FitDialog(std::function<FieldTexts()> texts, std::function<int64_t()> interp,
            std::function<void(const FitResult&)> apply, QWidget* parent);
  ~FitDialog() override;

  /// Starts the search with the dialog's lines; a fault is shown in the progress line.
  void StartFit();
  /// Whether a search is running.
  bool running() const { return pending_.valid(); }
  QString progress() const { return progress_->text(); }

 private:
  void Poll();
  void Finish();
  void CancelOrClose();

  std::function<FieldTexts()> texts_;
  std::function<int64_t()> interp_;
  std::function<void(const FitResult&)> apply_;
  QLineEdit* stopbands_;
  QLineEdit* attenuation_;
  QLineEdit* passbands_;
  QLineEdit* ripple_;
  QComboBox* minimise_;
  QLineEdit* clock_;
  QLineEdit* library_;
  QLabel* progress_;
  QPushButton* fit_;
  QPushButton* cancel_;
  QTimer poll_;
  std::atomic<bool> cancel_flag_{false};
  std::atomic<size_t> done_{0};
  std::atomic<size_t> total_{0};
  std::optional<MeetRequest> request_;
  std::future<MeetOutcome> pending_;
};

}  // namespace ventaric
