#include "KeyStretching.h"

#include <sqlite3.h>

#include <string>

namespace KeyStretching {
namespace {

// The setting is the library's, for the whole process; any connection can
// change it, and a connection to memory needs no file and no key.
int pragma(const char* statement)
{
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
        sqlite3_exec(
            db, statement,
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = values[0] ? std::stoi(values[0]) : -1;
                return 0;
            },
            &value, nullptr);
    }
    sqlite3_close(db);
    return value;
}

void setRounds(int rounds)
{
    pragma(("PRAGMA cipher_default_kdf_iter = " + std::to_string(rounds)).c_str());
}

// Read before the first change: the rounds the program itself uses.
const int LibraryRounds = currentRounds();

struct Lowered
{
    Lowered() { setRounds(TestRounds); }
} lowered;

} // namespace

int currentRounds()
{
    return pragma("PRAGMA cipher_default_kdf_iter");
}

ProductRounds::ProductRounds()
{
    setRounds(LibraryRounds);
}

ProductRounds::~ProductRounds()
{
    setRounds(TestRounds);
}

} // namespace KeyStretching

// Named in every test's link (see tests/CMakeLists.txt), so that the
// lowering above is linked in even where a test calls nothing of this file.
extern "C" {
extern const int kelmora_test_key_stretching;
const int kelmora_test_key_stretching = 0;
}
