// How a class of the game's things copies itself for a copied world
// (world_parts.h): each class of a hierarchy that is ever made declares
//   PRAVONEL_COPIED_AS(Type, Base)
// which copies the thing as its own type, field by field, and notes its
// whole extent, so that pointers into it can be moved to the copy. The
// hierarchy's base declares Copy pure and Relink for the pointers it holds.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "services/relocation.h"

namespace pravonel {

// A class that is made but did not declare its own copy would be copied as
// its base: a fault of the program, said and stopped at once.
[[noreturn]] inline void CopiedAsAnother(const char* type) {
  std::fprintf(stderr, "pravonel: %s would be copied as another type\n", type);
  std::abort();
}

}  // namespace pravonel

#define PRAVONEL_COPIED_AS(Type, Base)                                          \
  std::unique_ptr<Base> Copy(::pravonel::Relocation& moved) const override {  \
    if (typeid(*this) != typeid(Type)) ::pravonel::CopiedAsAnother(typeid(*this).name()); \
    std::unique_ptr<Type> copy(new Type(*this));                              \
    moved.NoteWhole(this, copy.get(), sizeof(Type));                          \
    return copy;                                                               \
  }
