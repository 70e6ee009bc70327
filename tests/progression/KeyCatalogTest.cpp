/*
 * Checks that OwnerOfKey can tell from the text of a key alone which store holds it and which type
 * its value has.
 */
#include <gtest/gtest.h>

#include "progression/KeyCatalog.h"

namespace kf {

TEST(KeyCatalog, KnowsTheStoreAndTypeOfEveryKeyForm) {
  struct Case {
    const char* key;
    KeyStore store;
    std::optional<StoredType> type;
  };
  // Composed keys need a number in the right place: "CH17" is known, "CH" and "CHx" are not.
  // Matching is case-sensitive, so "oc" is unknown. An unlisted "tk_" key still belongs to the
  // plain store, but its type stays empty.
  const Case cases[] = {
      {"OC", KeyStore::Protected, StoredType::Int},
      {"SelectedCHid", KeyStore::Protected, StoredType::Int},
      {"CityLVL", KeyStore::Protected, StoredType::Int},
      {"CityLVLn", KeyStore::Protected, StoredType::Int},
      {"CityLVLx", KeyStore::Unknown, std::nullopt},
      {"CH17", KeyStore::Protected, StoredType::Int},
      {"CH", KeyStore::Unknown, std::nullopt},
      {"CHx", KeyStore::Unknown, std::nullopt},
      {"17.ChWTUC", KeyStore::Protected, StoredType::Int},
      {".ChWTUC", KeyStore::Unknown, std::nullopt},
      {"a.ChHUC", KeyStore::Unknown, std::nullopt},
      {"best_level", KeyStore::Plain, StoredType::Int},
      {"lastimePlay", KeyStore::Plain, StoredType::Text},
      {"tk_rv_d7", KeyStore::Plain, StoredType::Text},
      {"tk_attempt_12", KeyStore::Plain, StoredType::Int},
      {"tk_something_new", KeyStore::Plain, std::nullopt},
      {"oc", KeyStore::Unknown, std::nullopt},
  };
  for (const Case& c : cases) {
    const KeyOwner owner = OwnerOfKey(c.key);
    EXPECT_EQ(owner.store, c.store) << c.key;
    EXPECT_EQ(owner.type, c.type) << c.key;
  }
}

}  // namespace kf
