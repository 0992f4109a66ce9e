// The XML store: any bytes either are refused with a Failure or read into a
// document that writes out, reads back and writes out again to the same bytes.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "formats/XmlConfig.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlConfig first;
    try {
        first = XmlConfig::parse(input);
    } catch (const Failure &) {
        return 0;
    }
    const QByteArray once = first.serialize();
    XmlConfig second;
    try {
        second = XmlConfig::parse(once);
    } catch (const Failure &f) {
        fuzzFailed("what was written reads back", f.text() + QLatin1Char('\n') + fuzzBytes(once));
    }
    FUZZ_CHECK(second.serialize() == once, fuzzBytes(once));

    // Every element the paths reach reads the same in both documents.
    struct Walk
    {
        const XmlConfig &a;
        const XmlConfig &b;
        void compare(int ea, int eb, int depth)
        {
            FUZZ_CHECK(a.elementName(ea) == b.elementName(eb), a.elementName(ea));
            if (depth > 70)
                return;
            for (int child = a.firstChild(ea); child >= 0; child = a.nextSibling(child)) {
                const QString name = a.elementName(child);
                if (a.childElement(ea, name) != child)
                    continue;
                const int other = b.childElement(eb, name);
                FUZZ_CHECK(other >= 0, name);
                compare(child, other, depth + 1);
            }
        }
    };
    Walk{first, second}.compare(first.root(), second.root(), 0);
    return 0;
}
