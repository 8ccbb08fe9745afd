/*
 * Hashes and checks passwords with libsodium. Both paths normalise the typed text through Secret,
 * so changing normalisePassword() can stop stored hashes from matching.
 */
#include "passwords.h"
#include <QByteArray>
#include <QThread>
#include <sodium.h>

namespace {

int g_delayMs = 700;

bool sodiumReady()
{
    // sodium_init() gives 0 the first time, 1 when already initialised and -1 on failure; the
    // static keeps the first answer.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// The normalised text as UTF-8, wiped when it goes out of scope.
struct Secret {
    QByteArray bytes;
    explicit Secret(const QString& typed) : bytes(normalisePassword(typed).toUtf8()) {}
    ~Secret() { if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size())); }
};

} // namespace

// Blanks inside stay: " ab c " becomes "AB C".
QString normalisePassword(const QString& typed)
{
    return typed.trimmed().toUpper();
}

// Each call draws a new salt, so two hashes of one password differ; compare through
// checkPassword(), not as texts.
QString hashPassword(const QString& typed)
{
    if (!sodiumReady()) return {};
    Secret s(typed);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, s.bytes.constData(), static_cast<unsigned long long>(s.bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool checkPassword(const QString& typed, const QString& stored)
{
    if (!sodiumReady()) return false;
    const QByteArray h = stored.trimmed().toLatin1();
    // STRBYTES counts the closing zero, so a valid hash is shorter.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    Secret s(typed);
    return crypto_pwhash_str_verify(h.constData(), s.bytes.constData(),
                                    static_cast<unsigned long long>(s.bytes.size())) == 0;
}

void failedPasswordDelay()
{
    if (g_delayMs > 0) QThread::msleep(static_cast<unsigned long>(g_delayMs));
}

void setFailedPasswordDelay(int ms) { g_delayMs = ms; }
