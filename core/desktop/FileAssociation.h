#pragma once

// Makes project files (".rka") open with this program for the current user.
class FileAssociation
{
public:
    virtual ~FileAssociation() = default;
    // Throws Failure listing every step that did not succeed; the steps that
    // could be done are done.
    virtual void registerForUser() = 0;
};
