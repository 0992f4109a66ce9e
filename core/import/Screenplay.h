#pragma once

#include "model/WorkInfo.h"

#include <QString>
#include <QStringList>
#include <vector>

// A screenplay as the storyboard sees it: parts holding episodes holding
// scenes, each scene with the texts of its frames in order. Built by a
// screenplay reader, turned into a project by ScreenplayProject.
struct ScreenplayScene
{
    QString name;
    QStringList frames;
};

struct ScreenplayEpisode
{
    QString name;
    std::vector<ScreenplayScene> scenes;
};

struct ScreenplayPart
{
    QString name;
    std::vector<ScreenplayEpisode> episodes;
};

struct Screenplay
{
    WorkInfo info;
    std::vector<ScreenplayPart> parts;

    int episodeCount() const
    {
        int n = 0;
        for (const ScreenplayPart &part : parts)
            n += int(part.episodes.size());
        return n;
    }
    int sceneCount() const
    {
        int n = 0;
        for (const ScreenplayPart &part : parts)
            for (const ScreenplayEpisode &episode : part.episodes)
                n += int(episode.scenes.size());
        return n;
    }
    int frameCount() const
    {
        int n = 0;
        for (const ScreenplayPart &part : parts)
            for (const ScreenplayEpisode &episode : part.episodes)
                for (const ScreenplayScene &scene : episode.scenes)
                    n += int(scene.frames.size());
        return n;
    }
};
