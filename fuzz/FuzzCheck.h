#pragma once

// Shared by the fuzz targets: what a target checks is a promise of the
// program, and a broken promise must stop the run like a crash does, so the
// fuzzer keeps the input that broke it.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzzFailed(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fuzzFailed(#condition, detail);                                                                            \
    } while (false)

// The text as it comes back from a file: XML 1.0 cannot carry most control
// characters nor U+FFFE and U+FFFF, so the writer leaves them out.
inline QString carriable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

inline QString fuzzBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding());
}
