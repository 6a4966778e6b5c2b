#include "scenes/menus/options_model.h"

namespace pravonel {
namespace {

// Without a program around it (tests, tools): the values live here.
class OwnOptions final : public OptionsModel {
 public:
  OptionsValues Current() override {
    values_.language = texts::CurrentLanguage();
    return values_;
  }
  void Change(const OptionsValues& values) override {
    values_ = values;
    texts::UseLanguage(values.language);
  }
  void Keep() override {}

 private:
  OptionsValues values_;
};

OptionsModel*& Installed() {
  static OptionsModel* model = nullptr;
  return model;
}

}  // namespace

OptionsModel& Options() {
  static OwnOptions own;
  return Installed() ? *Installed() : own;
}

void InstallOptions(OptionsModel* model) { Installed() = model; }

}  // namespace pravonel
