<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LengthMeter</name>
    <message numerus="yes">
        <source>%1 bytes, fitted to %2 in %Ln colors</source>
        <translation>
            <numerusform>%1 bytes, fitted to %2 in %Ln color</numerusform>
            <numerusform>%1 bytes, fitted to %2 in %Ln colors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 characters, fitted to %2 in %Ln colors</source>
        <translation>
            <numerusform>%1 characters, fitted to %2 in %Ln color</numerusform>
            <numerusform>%1 characters, fitted to %2 in %Ln colors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln characters</source>
        <translation>
            <numerusform>%Ln character</numerusform>
            <numerusform>%Ln characters</numerusform>
        </translation>
    </message>
</context>
</TS>
