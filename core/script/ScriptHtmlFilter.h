#pragma once

#include <QString>

// The script document as it may leave the program: frame texts and names go
// into it as typed, and a project received from someone else must not be
// able to run a script or fetch anything when the written file is opened in
// a browser.
//
// An allow-list over the HTML text, one pass, no backtracking. What is kept:
// the document's own structure (doctype, html, head, body, a style element
// of plain rules) and formatting markup (b, i, u, s, strike, em, strong, br,
// p, font, span, div, sub, sup, h1…h6, lists, tables and the like) with
// attributes that only format (class, id, style of plain declarations,
// align, colour, face, size, widths…), and links to the document's own
// anchors (href="#…"). What goes: every other element (scripts, frames,
// objects, embeds, images, links to style sheets, forms, meta), with the
// content of those whose content is code or a hidden document; comments;
// event attributes (on…) and every other attribute; any style that calls a
// function other than a colour (url(…), expression(…)), imports or uses
// escapes. Kept tags are written again in one canonical form, so that the
// browser reads exactly what was checked; a "<" that opens no tag becomes
// "&lt;", and "javascript:" in the text is written with "&#58;" for its colon.
//
// A document the program built from names and texts without markup passes
// unchanged, and filtering twice gives what filtering once gave.
namespace ScriptHtmlFilter {

QString filter(const QString &html);

} // namespace ScriptHtmlFilter
