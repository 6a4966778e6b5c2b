/*
 * Ties each enemy form's place in the order to its class and names, and builds a form from its
 * place. One table serves lookups both ways, so its row order is the shared numbering. Later forms
 * are reached by stepping through successors from a stage's first.
 */
#include "characters/forms.h"

#include <typeinfo>

#include "characters/enemy1.h"
#include "characters/enemy2.h"
#include "characters/enemy3.h"
#include "objects/object_manager.h"

namespace pravonel {
namespace {

struct Form {
  const std::type_info& type;
  const char* className;
  const char* shortName;
};

// MakeForm counts on rows 0, 3 and 6 being the forms that open a stage.
const Form kForms[kFormCount] = {
    {typeid(Enemy1aCharacter), "Enemy1aCharacter", "1a"},
    {typeid(Enemy1bCharacter), "Enemy1bCharacter", "1b"},
    {typeid(Enemy1cCharacter), "Enemy1cCharacter", "1c"},
    {typeid(Enemy2aCharacter), "Enemy2aCharacter", "2a"},
    {typeid(Enemy2bCharacter), "Enemy2bCharacter", "2b"},
    {typeid(Enemy2cCharacter), "Enemy2cCharacter", "2c"},
    {typeid(Enemy3aCharacter), "Enemy3aCharacter", "3a"},
    {typeid(Enemy3bCharacter), "Enemy3bCharacter", "3b"},
    {typeid(Enemy3cCharacter), "Enemy3cCharacter", "3c"},
};

}  // namespace

int FormIndex(const EnemyCharacter& enemy) {
  // typeid compares the run-time class exactly, so a class derived from a listed form would not
  // match.
  for (int i = 0; i < kFormCount; ++i)
    if (typeid(enemy) == kForms[i].type) return i;
  return -1;
}

const char* FormClassName(int index) {
  return index >= 0 && index < kFormCount ? kForms[index].className : "EnemyCharacter";
}

const char* FormShortName(int index) {
  return index >= 0 && index < kFormCount ? kForms[index].shortName : "?";
}

int FormFromShortName(std::string_view name) {
  for (int index = 0; index < kFormCount; ++index)
    if (name == kForms[index].shortName) return index;
  return -1;
}

std::unique_ptr<EnemyCharacter> MakeForm(int index) {
  if (index < 0 || index >= kFormCount) return nullptr;
  // Each stage's first form is made afresh, as the stage before it ends.
  const int first = index - index % kFormsPerStage;
  std::unique_ptr<EnemyCharacter> form;
  if (first == 0) form = std::make_unique<Enemy1aCharacter>();
  if (first == 3) form = std::make_unique<Enemy2aCharacter>();
  if (first == 6) form = std::make_unique<Enemy3aCharacter>();
  // Index 5 gives first = 5 - 2 = 3: 2a is made, then two steps reach 2c.
  for (int i = first; i < index; ++i) {
    std::unique_ptr<EnemyCharacter> next = form->Successor();
    // The drawable points at this form's position, so it goes before the next line deletes the
    // form.
    if (form->graph) ObjectManager::Instance().Remove(form->graph);
    form = std::move(next);
  }
  return form;
}

}  // namespace pravonel
