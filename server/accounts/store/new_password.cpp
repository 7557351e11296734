#include "accounts/store/new_password.h"

#include <memory>
#include <utility>

#include "accounts/store/password_hash.h"
#include "platform/worker_pool.h"

void Hash_New_Passwords(std::vector<std::string> passwords,
                        std::function<void(const std::vector<NewPasswordHash>&)> done) {
  struct Work {
    std::vector<std::string> passwords;
    std::vector<NewPasswordHash> answers;
  };
  auto work = std::make_shared<Work>();
  work->passwords = std::move(passwords);
  work->answers.resize(work->passwords.size());
  // The worker touches only its own copies; an answer it did not reach (the
  // work failed) stays not ok.
  platform::Submit_Work(
      [work] {
        for (std::size_t i = 0; i < work->passwords.size(); ++i) {
          work->answers[i].ok = Password_Set(work->answers[i].hashed, work->passwords[i]);
        }
      },
      [work, done = std::move(done)] { done(work->answers); });
}
