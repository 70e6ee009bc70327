/*
 * Fills the four colours from the authored fields, each read under its member's name.
 */
#include "fighters/FighterColours.h"

#include "platform/scene/Fields.h"

namespace kf {

void FighterColours::ReadFields(const Fields& fields) {
  fields.Read("skin", skin);
  fields.Read("shirt", shirt);
  fields.Read("trousers", trousers);
  fields.Read("hair", hair);
}

}  // namespace kf
