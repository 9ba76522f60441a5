#pragma once

// SQLCipher stretches a database password with 64,000 rounds of PBKDF2 on
// every connection it opens, and the suites open thousands of connections:
// that was three quarters of their processor time, and nine tenths under the
// sanitizers, whose allocator sees each round. Every test process therefore
// makes and opens its databases with a single round; the files are otherwise
// the program's own. A test that hands a database to the real program, or
// checks the program's own rounds, keeps them with ProductRounds.
namespace KeyStretching {

// The rounds a test process gives a database password.
inline constexpr int TestRounds = 1;

// The library's own rounds for new connections while it lives.
class ProductRounds
{
public:
    ProductRounds();
    ~ProductRounds();
    ProductRounds(const ProductRounds&) = delete;
    ProductRounds& operator=(const ProductRounds&) = delete;
};

// The rounds new connections of this process use now.
int currentRounds();

} // namespace KeyStretching
