// The learning dialogue; it reads the function and global trees once the
// store offers its in-order walks.
#include "qorm/engine/word_learning.h"

LearningOutcome run_learning_dialogue(std::FILE* in, std::FILE* out, std::FILE* err,
                                      const char* word_file) {
  (void)in;
  (void)out;
  (void)err;
  (void)word_file;
  return LearningOutcome::all_offered;
}
