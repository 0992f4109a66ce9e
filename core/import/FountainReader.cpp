/*
 * Reads Fountain screenplay text into a tree of parts, episodes and scenes holding frame texts.
 * parse() unifies line ends and strips notes and boneyard with withoutNotes, which keeps each
 * line's number in the file. It then reads an optional title page into the play's info and walks
 * the remaining lines. "#" and "##" sections open parts and episodes, scene headings open scenes,
 * and every other paragraph becomes one dialogue or action frame, while transitions, synopses and
 * page breaks are dropped. Builder decides where frames land and creates missing parents on
 * demand; finish() runs last so every part and episode has at least one child.
 */
#include "import/FountainReader.h"

#include "import/TextInput.h"
#include "model/NamePrefixes.h"
#include "base/Failure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

namespace FountainReader {

namespace {

struct Line
{
    QString text;
    qint64 number = 0; // 1-based, in the file as written
};

// The text without notes and boneyard, as lines with their numbers in the
// file. A line that held nothing but what was taken out is dropped, so a
// note on a line of its own does not split a paragraph in two. One pass:
// every search starts where the previous one ended, and a search that found
// no closing mark is not repeated.
std::vector<Line> withoutNotes(const QString &text)
{
    std::vector<Line> lines;
    QString current;
    bool removed = false;
    // number is the file line at the scan position and start is the line the current text began
    // on; they differ after a removed span crosses line breaks.
    qint64 number = 1;
    qint64 start = 1;
    // Once a "[[" has no "]]" after it, no later "[[" can have one either, so further searches are
    // skipped.
    bool noteEndAhead = true;
    const auto flush = [&] {
        // Lines that were blank from the start are kept, since they separate paragraphs.
        if (!(removed && current.trimmed().isEmpty()))
            lines.push_back({current, start});
        current.clear();
        removed = false;
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        qsizetype stop = -1;
        if (c == u'/' && next == u'*') {
            // An unclosed boneyard hides the rest of the file.
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            stop = end < 0 ? n : end + 2;
        } else if (c == u'[' && next == u'[' && noteEndAhead) {
            const qsizetype end = text.indexOf(QLatin1String("]]"), i + 2);
            if (end < 0)
                noteEndAhead = false; // an unclosed "[[" is plain text
            else
                stop = end + 2;
        }
        if (stop >= 0) {
            // Line breaks inside the removed span still count, so later lines keep their file
            // numbers. Text on both sides joins: "A [[x\ny]] B" becomes one line "A  B" numbered
            // from A's line.
            number += QStringView(text).mid(i, stop - i).count(u'\n');
            removed = true;
            i = stop;
            continue;
        }
        if (c == u'\n') {
            flush();
            ++number;
            start = number;
        } else {
            current += c;
        }
        ++i;
    }
    flush();
    return lines;
}

bool isBlank(const Line &line) { return line.text.trimmed().isEmpty(); }

bool hasLetter(QStringView s)
{
    for (const QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

bool hasLowercase(QStringView s)
{
    for (const QChar c : s)
        if (c.isLower())
            return true;
    return false;
}

bool isPageBreak(const QString &t)
{
    // Three or more "=" and nothing else; parse tests this before the "=" synopsis rule.
    if (t.size() < 3)
        return false;
    for (const QChar c : t)
        if (c != u'=')
            return false;
    return true;
}

const QRegularExpression &headingPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(INT|EXT|EST|INT\\.?/EXT|I/E)[.\\s]"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isSceneHeading(const QString &t)
{
    // A leading "." forces a heading, but ".." does not, so a line opening with an ellipsis stays
    // text. "INT. HOUSE" and "I/E HOUSE" match the pattern; "INTERIOR" does not, since no "." or
    // space follows INT.
    if (t.startsWith(u'.'))
        return t.size() > 1 && t.at(1) != u'.';
    return headingPattern().match(t).hasMatch();
}

QString sceneHeadingName(const QString &t)
{
    QString name = t.startsWith(u'.') ? t.mid(1) : t;
    // A scene number "#12A#" at the end belongs to the layout, not the name.
    static const QRegularExpression number(QStringLiteral("\\s*#[^#\\s]+#\\s*$"));
    name.remove(number);
    return name.trimmed();
}

bool isTransition(const QString &t)
{
    // ">" forces a transition unless the line also ends with "<", which marks centered text.
    // Otherwise "CUT TO:" is a transition and "Cut to:" is not.
    if (t.startsWith(u'>'))
        return !t.endsWith(u'<');
    return t.endsWith(QLatin1String("TO:")) && !hasLowercase(t);
}

// A character cue: forced with "@", or a line in capitals (an extension in
// parentheses may have any case) with at least one letter.
bool isCharacter(const QString &t)
{
    if (t.startsWith(u'@'))
        return t.size() > 1;
    // These prefixes force action, a lyric, or centered text or a transition, so such lines are
    // never cues.
    if (t.startsWith(u'!') || t.startsWith(u'~') || t.startsWith(u'>'))
        return false;
    QStringView cue(t);
    // Only the part before "(" must be in capitals, and a trailing "^" is ignored: "BOB (v.o.)"
    // and "BOB ^" are cues, "Bob" is not.
    const qsizetype paren = cue.indexOf(u'(');
    if (paren >= 0)
        cue = cue.left(paren);
    if (cue.endsWith(u'^'))
        cue.chop(1);
    return hasLetter(cue) && !hasLowercase(cue);
}

QString centeredText(const QString &t)
{
    if (t.size() >= 2 && t.startsWith(u'>') && t.endsWith(u'<'))
        return t.mid(1, t.size() - 2).trimmed();
    return t;
}

QString stripLyric(const QString &t) { return t.startsWith(u'~') ? t.mid(1).trimmed() : t; }

QString dialogueText(const std::vector<Line> &lines, size_t from, size_t to)
{
    // The cue loses its "@" and "^" marks; the lines below keep parentheticals and lose only a
    // leading "~". For example, "@Bob\n(quietly)\nHi" gives "Bob\n(quietly)\nHi".
    QString cue = lines[from].text.trimmed();
    if (cue.startsWith(u'@'))
        cue.remove(0, 1);
    if (cue.endsWith(u'^'))
        cue.chop(1);
    QStringList block{cue.trimmed()};
    for (size_t k = from + 1; k < to; ++k)
        block << stripLyric(lines[k].text.trimmed());
    // A line that was only a mark ("~") leaves no empty line behind.
    block.removeAll(QString());
    return block.join(u'\n');
}

QString actionText(const std::vector<Line> &lines, size_t from, size_t to)
{
    QStringList block;
    for (size_t k = from; k < to; ++k) {
        QString t = lines[k].text.trimmed();
        // "!" forces action only on the paragraph's first line. Every line also loses ">…<"
        // centering and a "~" mark.
        if (k == from && t.startsWith(u'!'))
            t = t.mid(1).trimmed();
        block << stripLyric(centeredText(t));
    }
    block.removeAll(QString());
    return block.join(u'\n');
}

// Title page values may carry emphasis marks around them.
QString plainValue(const QString &value)
{
    // For example, "**My Film**" gives "My Film"; marks inside the value stay.
    qsizetype from = 0;
    qsizetype to = value.size();
    const auto mark = [](QChar c) { return c == u'*' || c == u'_'; };
    while (from < to && mark(value.at(from)))
        ++from;
    while (to > from && mark(value.at(to - 1)))
        --to;
    return value.mid(from, to - from).trimmed();
}

QDate readDate(const QString &text, const QDate &fallback)
{
    const QString t = text.trimmed();
    static const char *const formats[] = {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "M/d/yyyy", "MMMM d, yyyy",
                                          "MMMM d yyyy", "d MMMM yyyy", "MMM d, yyyy", "d MMM yyyy"};
    // Formats are tried in order and the first valid date wins; text no format reads gives
    // fallback.
    for (const char *format : formats) {
        const QDate date = QDate::fromString(t, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return fallback;
}

const QRegularExpression &titleKeyPattern()
{
    // A key is ASCII letters and spaces before a colon, e.g. "Draft date:"; the value after it may
    // be empty.
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z][A-Za-z ]*):(.*)$"));
    return pattern;
}

// Reads the title page, if the file starts with one, into `info`; returns
// the index of the first line after it.
size_t readTitlePage(const std::vector<Line> &lines, WorkInfo &info, const QDate &today)
{
    info.date = today;
    if (lines.empty() || !titleKeyPattern().match(lines.front().text).hasMatch())
        return 0;
    QString key;
    QStringList titles, authors, copyrights, dates;
    size_t i = 0;
    // The title page runs to the first blank line; i ends at it, or past the end.
    for (; i < lines.size() && !isBlank(lines[i]); ++i) {
        const QString &raw = lines[i].text;
        const QRegularExpressionMatch m = titleKeyPattern().match(raw);
        QString value;
        if (m.hasMatch()) {
            key = m.captured(1).trimmed().toLower();
            value = m.captured(2);
        } else {
            // Values of unknown keys, such as "Contact", are dropped.
            value = raw; // an indented continuation of the key above
        }
        value = plainValue(value.trimmed());
        // An empty value, e.g. "Title:" with the title on the lines below, adds nothing.
        if (value.isEmpty())
            continue;
        if (key == QLatin1String("title"))
            titles << value;
        else if (key == QLatin1String("author") || key == QLatin1String("authors"))
            authors << value;
        else if (key == QLatin1String("copyright"))
            copyrights << value;
        else if (key == QLatin1String("date") || key == QLatin1String("draft date"))
            dates << value;
    }
    // Several title lines join with spaces and authors with ", "; only the first date value is
    // read.
    info.title = titles.join(u' ');
    info.authors = authors.join(QLatin1String(", "));
    info.copyright = copyrights.join(u' ');
    if (!dates.isEmpty())
        info.date = readDate(dates.front(), today);
    return i;
}

// Builds the tree as the elements come, opening the default part, episode
// and scene only when something needs a place.
class Builder
{
public:
    Builder(Screenplay &play, QString fileName, QString defaultName)
        : m_play(play), m_fileName(std::move(fileName)), m_defaultName(std::move(defaultName))
    {
    }

    void openPart(const QString &name)
    {
        // An unnamed part gets the prefix and its ordinal: with two parts already, numbered gives
        // the prefix followed by "3".
        m_play.parts.push_back({name.isEmpty() ? numbered(m_prefixes.part, m_play.parts.size()) : name, {}});
        m_episode = nullptr;
        m_scene = nullptr;
    }

    void openEpisode(const QString &name)
    {
        ScreenplayPart &part = currentPart();
        part.episodes.push_back({name.isEmpty() ? numbered(m_prefixes.episode, part.episodes.size()) : name, {}});
        m_episode = &part.episodes.back();
        m_scene = nullptr;
    }

    void openScene(const QString &name, qint64 line)
    {
        // The limit counts scenes across the whole play, not per episode.
        if (++m_scenes > MaxScenes)
            throw Failure(TextInput::lineMessage(
                m_fileName, line, QCoreApplication::translate("FountainReader", "больше %1 сцен: это не похоже на сценарий").arg(MaxScenes)));
        ScreenplayEpisode &episode = currentEpisode();
        episode.scenes.push_back({name.isEmpty() ? numbered(m_prefixes.scene, episode.scenes.size()) : name, {}});
        m_scene = &episode.scenes.back();
    }

    void addFrame(const QString &text, qint64 line)
    {
        // Empty text is checked first, so it adds nothing and opens no scene.
        if (text.isEmpty())
            return;
        // Frames before any heading go into an unnamed scene.
        if (!m_scene)
            openScene(QString(), line);
        if (m_scene->frames.size() >= MaxFramesPerScene)
            throw Failure(TextInput::lineMessage(
                m_fileName, line, QCoreApplication::translate("FountainReader", "больше %1 кадров в одной сцене").arg(MaxFramesPerScene)));
        m_scene->frames << text;
    }

    // Every part has an episode and every episode a scene, as in a project
    // the scene tree editor makes.
    void finish()
    {
        if (m_play.parts.empty())
            openPart(m_defaultName);
        for (ScreenplayPart &part : m_play.parts) {
            // A part without episodes gets one named after the part, as currentEpisode does.
            if (part.episodes.empty())
                part.episodes.push_back({part.name, {}});
            // An episode without scenes gets one scene numbered 1.
            for (ScreenplayEpisode &episode : part.episodes)
                if (episode.scenes.empty())
                    episode.scenes.push_back({numbered(m_prefixes.scene, 0), {}});
        }
    }

private:
    static QString numbered(const QString &prefix, size_t existing) { return prefix + QString::number(existing + 1); }

    ScreenplayPart &currentPart()
    {
        if (m_play.parts.empty())
            openPart(m_defaultName);
        return m_play.parts.back();
    }

    ScreenplayEpisode &currentEpisode()
    {
        if (!m_episode) {
            ScreenplayPart &part = currentPart();
            part.episodes.push_back({part.name, {}});
            m_episode = &part.episodes.back();
        }
        return *m_episode;
    }

    Screenplay &m_play;
    const QString m_fileName;
    const QString m_defaultName;
    const NamePrefixes m_prefixes;
    // m_episode and m_scene only point at the last element of their vectors. Each method that
    // pushes into an outer vector resets them, so they never point into storage that push may have
    // moved.
    ScreenplayEpisode *m_episode = nullptr;
    ScreenplayScene *m_scene = nullptr;
    // Counts every scene opened, for the MaxScenes limit.
    int m_scenes = 0;
};

} // namespace

Screenplay parse(const QString &text, const QString &fileName, const QString &fallbackName, const QDate &today)
{
    // Line ends are unified first, so withoutNotes only splits on "\n".
    const std::vector<Line> lines = withoutNotes(TextInput::unifyLineEnds(text));
    Screenplay play;
    size_t i = readTitlePage(lines, play.info, today);
    // A title from the title page names the default part; without one, fallbackName does.
    Builder builder(play, fileName, play.info.title.isEmpty() ? fallbackName : play.info.title);

    const size_t n = lines.size();
    while (i < n) {
        if (isBlank(lines[i])) {
            ++i;
            continue;
        }
        const QString t = lines[i].text.trimmed();
        const qint64 number = lines[i].number;
        if (isPageBreak(t)) {
            ++i;
            continue;
        }
        // "#" opens a part and "##" an episode; deeper sections are skipped with no effect on the
        // tree.
        if (t.startsWith(u'#')) {
            qsizetype level = 0;
            while (level < t.size() && t.at(level) == u'#')
                ++level;
            const QString name = t.mid(level).trimmed();
            if (level == 1)
                builder.openPart(name);
            else if (level == 2)
                builder.openEpisode(name);
            ++i;
            continue;
        }
        if (t.startsWith(u'=')) { // a synopsis
            ++i;
            continue;
        }
        // A heading is one element on its own line, even without a blank line after it.
        if (isSceneHeading(t)) {
            builder.openScene(sceneHeadingName(t), number);
            ++i;
            continue;
        }
        // A paragraph runs to the next blank line, page break or section.
        size_t end = i + 1;
        while (end < n && !isBlank(lines[end])) {
            const QString next = lines[end].text.trimmed();
            if (isPageBreak(next) || next.startsWith(u'#'))
                break;
            ++end;
        }
        // A transition counts only as a one-line paragraph. A cue needs at least one line below
        // it, so a lone line in capitals is action.
        if (end - i == 1 && isTransition(t)) {
            // Transitions are cuts between frames, not frames.
        } else if (end - i >= 2 && isCharacter(t)) {
            // The frame carries its paragraph's first line number, which limit errors report.
            builder.addFrame(dialogueText(lines, i, end), number);
        } else {
            builder.addFrame(actionText(lines, i, end), number);
        }
        i = end;
    }
    builder.finish();
    return play;
}

Screenplay readFile(const QString &path, const QDate &today)
{
    // The fallback name is the file name without its last suffix: "film.draft.fountain" gives
    // "film.draft".
    return parse(TextInput::readFile(path), path, QFileInfo(path).completeBaseName(), today);
}

} // namespace FountainReader
