#pragma once

#include "output/ExportProgress.h"
#include "output/OutputStyle.h"
#include "output/PngWriter.h"
#include "output/SequenceNaming.h"

struct ScenePlan;

// What a page or frame sequence export is asked to do.
struct SequenceRequest
{
    QString projectFolder; // where the frame pictures are looked for
    QString folder;        // where the images go; must exist
    QString prefix;        // file name prefix ("PrefixSec")
    ImageFormat format = ImageFormat::Png;
    OutputStyle style;
    quint16 firstPage = 1; // page sequence only: the number of its first page
    int jobs = 0;          // writer threads; 0 = one per core
    PngCompression compression;
};

// The page sequence: every page of every scene as a 3508 × 2480 image, the
// sheet printing produces with its footer, named by a 16-bit page number that
// runs on over the scenes (65535 is followed by 0).
ExportOutcome exportPageSequence(const ScenePlan &plan, const SequenceRequest &request, ExportProgress &progress);

// The frame sequence (animatic): every storyboard frame drawn once at
// 1169 × 826 and written once per video frame of its duration, each copy with
// its caption, numbered from 1 over the whole run.
//
// Storyboard frames are composed on the calling thread; captions, encoding
// and writing run on a worker pool, a few images ahead at most. Files are
// written whole or not at all. A write error stops the run; its outcome
// says why and how many files were written.
ExportOutcome exportFrameSequence(const ScenePlan &plan, const SequenceRequest &request, ExportProgress &progress);

// Encodes `image` (RGB32) in `format` and writes it atomically to `path`,
// both on the calling thread (the page sequence encodes its pages the same
// way, and leaves the writing to threads that wait for the disk).
void writeSequenceImage(const QImage &image, const QString &path, ImageFormat format,
                        const PngCompression &compression);

// Checks the request before anything is written: the folder exists and is a
// folder, the prefix names no other folder. Throws Failure with the reason.
void checkSequenceRequest(const SequenceRequest &request);
