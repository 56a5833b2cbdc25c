#include "textfile/category.h"

namespace almanac {

char categoryLetter(Category category) {
  switch (category) {
    case Category::Birthday: return 'B';
    case Category::Event: return 'E';
    case Category::Celebration: return 'C';
  }
  return 'C';
}

}  // namespace almanac
