// The GenICam description of the simulated camera. Hand-maintained: every register it names
// is in Registers.h. The settings a feature bag or user set keeps are Streamable.
#include "sim/CameraXml.h"

namespace Tavrin::Sim
{
    std::string_view CameraXml()
    {
        static constexpr char xml[] = R"GENICAM(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="TavrinSimulatedCamera" VendorName="Tavrin" ToolTip="Simulated camera of the Tavrin SDK" StandardNameSpace="None" SchemaMajorVersion="1" SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="2" MinorVersion="4" SubMinorVersion="0" ProductGuid="5b0e3c52-6a49-4a2f-9d0c-3a1f6f0d2401" VersionGuid="5b0e3c52-6a49-4a2f-9d0c-3a1f6f0d2402" xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Category Name="Root" NameSpace="Standard"><pFeature>DeviceControl</pFeature><pFeature>ImageFormatControl</pFeature><pFeature>AcquisitionControl</pFeature><pFeature>AnalogControl</pFeature><pFeature>UserSetControl</pFeature><pFeature>ChunkDataControl</pFeature><pFeature>EventControl</pFeature><pFeature>FileAccessControl</pFeature><pFeature>TransportLayerControl</pFeature></Category>
  <Category Name="DeviceControl" NameSpace="Standard"><pFeature>DeviceVendorName</pFeature><pFeature>DeviceModelName</pFeature><pFeature>DeviceSerialNumber</pFeature><pFeature>DeviceVersion</pFeature><pFeature>DeviceFirmwareVersion</pFeature><pFeature>DeviceUserID</pFeature><pFeature>DeviceManufacturerInfo</pFeature><pFeature>DeviceTemperature</pFeature><pFeature>TimestampLatch</pFeature><pFeature>TimestampReset</pFeature><pFeature>TimestampLatchValue</pFeature><pFeature>GevTimestampTickFrequency</pFeature></Category>
  <Category Name="ImageFormatControl" NameSpace="Standard"><pFeature>SensorWidth</pFeature><pFeature>SensorHeight</pFeature><pFeature>WidthMax</pFeature><pFeature>HeightMax</pFeature><pFeature>Width</pFeature><pFeature>Height</pFeature><pFeature>OffsetX</pFeature><pFeature>OffsetY</pFeature><pFeature>PixelFormat</pFeature></Category>
  <Category Name="AcquisitionControl" NameSpace="Standard"><pFeature>AcquisitionMode</pFeature><pFeature>AcquisitionStart</pFeature><pFeature>AcquisitionStop</pFeature><pFeature>AcquisitionFrameCount</pFeature><pFeature>AcquisitionFrameRateEnable</pFeature><pFeature>AcquisitionFrameRate</pFeature><pFeature>AcquisitionResultingFrameRate</pFeature><pFeature>ExposureTime</pFeature><pFeature>TriggerSelector</pFeature><pFeature>TriggerMode</pFeature><pFeature>TriggerSource</pFeature><pFeature>TriggerActivation</pFeature><pFeature>TriggerSoftware</pFeature></Category>
  <Category Name="AnalogControl" NameSpace="Standard"><pFeature>Gain</pFeature></Category>
  <Category Name="UserSetControl" NameSpace="Standard"><pFeature>UserSetSelector</pFeature><pFeature>UserSetLoad</pFeature><pFeature>UserSetSave</pFeature><pFeature>UserSetDefault</pFeature></Category>
  <Category Name="ChunkDataControl" NameSpace="Standard"><pFeature>ChunkModeActive</pFeature><pFeature>ChunkSelector</pFeature><pFeature>ChunkEnable</pFeature><pFeature>ChunkFrameID</pFeature><pFeature>ChunkTimestamp</pFeature><pFeature>ChunkExposureTime</pFeature><pFeature>ChunkGain</pFeature><pFeature>ChunkWidth</pFeature><pFeature>ChunkHeight</pFeature><pFeature>ChunkOffsetX</pFeature><pFeature>ChunkOffsetY</pFeature><pFeature>ChunkPixelFormat</pFeature></Category>
  <Category Name="EventControl" NameSpace="Standard"><pFeature>EventSelector</pFeature><pFeature>EventNotification</pFeature><pFeature>EventExposureEnd</pFeature><pFeature>EventExposureEndTimestamp</pFeature><pFeature>EventExposureEndFrameID</pFeature></Category>
  <Category Name="FileAccessControl" NameSpace="Standard"><pFeature>FileSelector</pFeature><pFeature>FileOperationSelector</pFeature><pFeature>FileOpenMode</pFeature><pFeature>FileAccessOffset</pFeature><pFeature>FileAccessLength</pFeature><pFeature>FileAccessBuffer</pFeature><pFeature>FileOperationExecute</pFeature><pFeature>FileOperationResult</pFeature><pFeature>FileOperationStatus</pFeature><pFeature>FileSize</pFeature></Category>
  <Category Name="TransportLayerControl" NameSpace="Standard"><pFeature>PayloadSize</pFeature><pFeature>TLParamsLocked</pFeature></Category>
  <StringReg Name="DeviceVendorName" NameSpace="Standard"><ToolTip>Manufacturer of the device.</ToolTip><Address>0x0000</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceModelName" NameSpace="Standard"><ToolTip>Model of the device.</ToolTip><Address>0x0020</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceSerialNumber" NameSpace="Standard"><ToolTip>Serial number of the device.</ToolTip><Address>0x0040</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceVersion" NameSpace="Standard"><ToolTip>Version of the device.</ToolTip><Address>0x0060</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceFirmwareVersion" NameSpace="Standard"><ToolTip>Version of the firmware.</ToolTip><Address>0x0080</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceUserID" NameSpace="Standard"><ToolTip>A name the user gives the device.</ToolTip><Streamable>Yes</Streamable><Address>0x00A0</Address><Length>32</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceManufacturerInfo" NameSpace="Standard"><ToolTip>Manufacturer information.</ToolTip><Address>0x00C0</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <FloatReg Name="DeviceTemperatureReg"><Address>0x0238</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="DeviceTemperature" NameSpace="Standard"><ToolTip>Temperature of the sensor board.</ToolTip><pValue>DeviceTemperatureReg</pValue><Min>-40</Min><Max>150</Max><Unit>C</Unit></Float>
  <IntReg Name="TimestampLatchReg"><Address>0x0600</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="TimestampLatch" NameSpace="Standard"><ToolTip>Latches the current time stamp into TimestampLatchValue.</ToolTip><pValue>TimestampLatchReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="TimestampResetReg"><Address>0x0604</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="TimestampReset" NameSpace="Standard"><ToolTip>Resets the time stamp counter to 0.</ToolTip><pValue>TimestampResetReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="TimestampLatchValueReg"><Address>0x0608</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="TimestampLatchValue" NameSpace="Standard"><ToolTip>Latched time stamp.</ToolTip><pValue>TimestampLatchValueReg</pValue><Unit>ns</Unit></Integer>
  <Integer Name="GevTimestampTickFrequency" NameSpace="Standard"><ToolTip>Ticks per second of the time stamps.</ToolTip><Value>1000000000</Value><AccessMode>RO</AccessMode><Unit>Hz</Unit></Integer>
  <IntReg Name="SensorWidthReg"><Address>0x0100</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="SensorWidth" NameSpace="Standard"><ToolTip>Sensor width in pixels.</ToolTip><pValue>SensorWidthReg</pValue></Integer>
  <IntReg Name="SensorHeightReg"><Address>0x0104</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="SensorHeight" NameSpace="Standard"><ToolTip>Sensor height in pixels.</ToolTip><pValue>SensorHeightReg</pValue></Integer>
  <IntReg Name="WidthMaxReg"><Address>0x0108</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="WidthMax" NameSpace="Standard"><ToolTip>Largest width at the current offset.</ToolTip><pValue>WidthMaxReg</pValue></Integer>
  <IntReg Name="HeightMaxReg"><Address>0x010C</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="HeightMax" NameSpace="Standard"><ToolTip>Largest height at the current offset.</ToolTip><pValue>HeightMaxReg</pValue></Integer>
  <IntReg Name="WidthReg"><Address>0x0110</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="Width" NameSpace="Standard"><ToolTip>Width of the image in pixels.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>WidthReg</pValue><Min>16</Min><pMax>WidthMax</pMax><Inc>16</Inc></Integer>
  <IntReg Name="HeightReg"><Address>0x0114</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="Height" NameSpace="Standard"><ToolTip>Height of the image in pixels.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>HeightReg</pValue><Min>16</Min><pMax>HeightMax</pMax><Inc>2</Inc></Integer>
  <IntReg Name="OffsetXReg"><Address>0x0118</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="OffsetX" NameSpace="Standard"><ToolTip>Horizontal offset of the image on the sensor.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>OffsetXReg</pValue><Min>0</Min><Max>2432</Max><Inc>16</Inc></Integer>
  <IntReg Name="OffsetYReg"><Address>0x011C</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="OffsetY" NameSpace="Standard"><ToolTip>Vertical offset of the image on the sensor.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>OffsetYReg</pValue><Min>0</Min><Max>2032</Max><Inc>2</Inc></Integer>
  <IntReg Name="PixelFormatReg"><Address>0x0120</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="PixelFormat" NameSpace="Standard"><ToolTip>Format of the pixels.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked>
    <EnumEntry Name="Mono8" NameSpace="Standard"><Value>17301505</Value></EnumEntry>
    <EnumEntry Name="Mono10" NameSpace="Standard"><Value>17825795</Value></EnumEntry>
    <EnumEntry Name="Mono12" NameSpace="Standard"><Value>17825797</Value></EnumEntry>
    <EnumEntry Name="Mono16" NameSpace="Standard"><Value>17825799</Value></EnumEntry>
    <EnumEntry Name="BayerGR8" NameSpace="Standard"><Value>17301512</Value></EnumEntry>
    <EnumEntry Name="BayerRG8" NameSpace="Standard"><Value>17301513</Value></EnumEntry>
    <EnumEntry Name="BayerGB8" NameSpace="Standard"><Value>17301514</Value></EnumEntry>
    <EnumEntry Name="BayerBG8" NameSpace="Standard"><Value>17301515</Value></EnumEntry>
    <EnumEntry Name="RGB8" NameSpace="Standard"><Value>35127316</Value></EnumEntry>
    <EnumEntry Name="BGR8" NameSpace="Standard"><Value>35127317</Value></EnumEntry>
    <EnumEntry Name="Mono10p" NameSpace="Standard"><Value>17432646</Value></EnumEntry>
    <EnumEntry Name="Mono12p" NameSpace="Standard"><Value>17563719</Value></EnumEntry>
    <pValue>PixelFormatReg</pValue>
  </Enumeration>
  <IntReg Name="PayloadSizeReg"><Address>0x0124</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="PayloadSize" NameSpace="Standard"><ToolTip>Bytes of one frame.</ToolTip><pValue>PayloadSizeReg</pValue><Unit>B</Unit></Integer>
  <IntReg Name="TLParamsLockedReg"><Address>0x0128</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="TLParamsLocked" NameSpace="Standard"><ToolTip>Locks the image format while the stream runs.</ToolTip><pValue>TLParamsLockedReg</pValue><Min>0</Min><Max>1</Max></Integer>
  <IntReg Name="AcquisitionModeReg"><Address>0x0200</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="AcquisitionMode" NameSpace="Standard"><ToolTip>Number of frames one AcquisitionStart captures.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Continuous" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="SingleFrame" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="MultiFrame" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>AcquisitionModeReg</pValue>
  </Enumeration>
  <IntReg Name="AcquisitionStartReg"><Address>0x0204</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="AcquisitionStart" NameSpace="Standard"><ToolTip>Starts the acquisition.</ToolTip><pValue>AcquisitionStartReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="AcquisitionStopReg"><Address>0x0208</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="AcquisitionStop" NameSpace="Standard"><ToolTip>Stops the acquisition.</ToolTip><pValue>AcquisitionStopReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="AcquisitionFrameCountReg"><Address>0x020C</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="AcquisitionFrameCount" NameSpace="Standard"><ToolTip>Frames of a MultiFrame acquisition.</ToolTip><Streamable>Yes</Streamable><pValue>AcquisitionFrameCountReg</pValue><Min>1</Min><Max>65535</Max></Integer>
  <IntReg Name="AcquisitionFrameRateEnableReg"><Address>0x0210</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="AcquisitionFrameRateEnable" NameSpace="Standard"><ToolTip>Limits the frame rate to AcquisitionFrameRate.</ToolTip><Streamable>Yes</Streamable><pValue>AcquisitionFrameRateEnableReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <FloatReg Name="AcquisitionFrameRateReg"><Address>0x0218</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="AcquisitionFrameRate" NameSpace="Standard"><ToolTip>Frame rate when enabled.</ToolTip><Streamable>Yes</Streamable><pValue>AcquisitionFrameRateReg</pValue><Min>0.1</Min><Max>100000</Max><Unit>Hz</Unit></Float>
  <FloatReg Name="AcquisitionResultingFrameRateReg"><Address>0x0220</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="AcquisitionResultingFrameRate" NameSpace="Standard"><ToolTip>Frame rate the current settings allow.</ToolTip><pValue>AcquisitionResultingFrameRateReg</pValue><Min>0</Min><Max>100000</Max><Unit>Hz</Unit></Float>
  <FloatReg Name="ExposureTimeReg"><Address>0x0228</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="ExposureTime" NameSpace="Standard"><ToolTip>Exposure time; it also bounds the frame rate.</ToolTip><Streamable>Yes</Streamable><pValue>ExposureTimeReg</pValue><Min>10</Min><Max>10000000</Max><Unit>us</Unit></Float>
  <FloatReg Name="GainReg"><Address>0x0230</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="Gain" NameSpace="Standard"><ToolTip>Amplification of the signal.</ToolTip><Streamable>Yes</Streamable><pValue>GainReg</pValue><Min>0</Min><Max>48</Max><Unit>dB</Unit></Float>
  <IntReg Name="TriggerSelectorReg"><Address>0x0300</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerSelector" NameSpace="Standard"><ToolTip>The trigger the other trigger features configure.</ToolTip><Streamable>Yes</Streamable><pSelected>TriggerMode</pSelected><pSelected>TriggerSource</pSelected><pSelected>TriggerActivation</pSelected><pSelected>TriggerSoftware</pSelected>
    <EnumEntry Name="FrameStart" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <pValue>TriggerSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerModeReg"><Address>0x0304</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerMode" NameSpace="Standard"><ToolTip>Whether frames wait for a trigger.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Off" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="On" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>TriggerModeReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerSourceReg"><Address>0x0308</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerSource" NameSpace="Standard"><ToolTip>What fires the trigger.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Software" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Line0" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>TriggerSourceReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerActivationReg"><Address>0x0310</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerActivation" NameSpace="Standard"><ToolTip>Which edge fires the trigger.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="RisingEdge" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <pValue>TriggerActivationReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerSoftwareReg"><Address>0x030C</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="TriggerSoftware" NameSpace="Standard"><ToolTip>Fires the software trigger.</ToolTip><pValue>TriggerSoftwareReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="UserSetSelectorReg"><Address>0x0400</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="UserSetSelector" NameSpace="Standard"><ToolTip>The user set to load or save.</ToolTip><pSelected>UserSetLoad</pSelected><pSelected>UserSetSave</pSelected>
    <EnumEntry Name="Default" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="UserSet1" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="UserSet2" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>UserSetSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="UserSetLoadReg"><Address>0x0404</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="UserSetLoad" NameSpace="Standard"><ToolTip>Loads the selected user set.</ToolTip><pValue>UserSetLoadReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="UserSetSaveReg"><Address>0x0408</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="UserSetSave" NameSpace="Standard"><ToolTip>Saves the settings to the selected user set.</ToolTip><pValue>UserSetSaveReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="UserSetDefaultReg"><Address>0x040C</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="UserSetDefault" NameSpace="Standard"><ToolTip>The user set loaded at power-up.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Default" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="UserSet1" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="UserSet2" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>UserSetDefaultReg</pValue>
  </Enumeration>
  <IntReg Name="ChunkModeActiveReg"><Address>0x0500</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="ChunkModeActive" NameSpace="Standard"><ToolTip>Appends chunk data to each frame.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>ChunkModeActiveReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ChunkSelectorReg"><Address>0x0504</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="ChunkSelector" NameSpace="Standard"><ToolTip>The chunk ChunkEnable refers to.</ToolTip><Streamable>Yes</Streamable><pSelected>ChunkEnable</pSelected>
    <EnumEntry Name="FrameID" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Timestamp" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="ExposureTime" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <EnumEntry Name="Gain" NameSpace="Standard"><Value>3</Value></EnumEntry>
    <EnumEntry Name="Width" NameSpace="Standard"><Value>4</Value></EnumEntry>
    <EnumEntry Name="Height" NameSpace="Standard"><Value>5</Value></EnumEntry>
    <EnumEntry Name="OffsetX" NameSpace="Standard"><Value>6</Value></EnumEntry>
    <EnumEntry Name="OffsetY" NameSpace="Standard"><Value>7</Value></EnumEntry>
    <EnumEntry Name="PixelFormat" NameSpace="Standard"><Value>8</Value></EnumEntry>
    <pValue>ChunkSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="ChunkEnableReg"><Address>0x0540</Address><pIndex Offset="4">ChunkSelectorReg</pIndex><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="ChunkEnable" NameSpace="Standard"><ToolTip>Includes the selected chunk.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>ChunkEnableReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ChunkFrameIDReg"><Address>0x0580</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkFrameID" NameSpace="Standard"><ToolTip>Frame id of the last frame.</ToolTip><pValue>ChunkFrameIDReg</pValue></Integer>
  <IntReg Name="ChunkTimestampReg"><Address>0x0588</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkTimestamp" NameSpace="Standard"><ToolTip>Time stamp of the last frame.</ToolTip><pValue>ChunkTimestampReg</pValue><Unit>ns</Unit></Integer>
  <FloatReg Name="ChunkExposureTimeReg"><Address>0x0590</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="ChunkExposureTime" NameSpace="Standard"><ToolTip>Exposure time of the last frame.</ToolTip><pValue>ChunkExposureTimeReg</pValue><Min>0</Min><Max>10000000</Max><Unit>us</Unit></Float>
  <FloatReg Name="ChunkGainReg"><Address>0x0598</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="ChunkGain" NameSpace="Standard"><ToolTip>Gain of the last frame.</ToolTip><pValue>ChunkGainReg</pValue><Min>0</Min><Max>48</Max><Unit>dB</Unit></Float>
  <IntReg Name="ChunkWidthReg"><Address>0x05A0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkWidth" NameSpace="Standard"><ToolTip>Width of the last frame.</ToolTip><pValue>ChunkWidthReg</pValue></Integer>
  <IntReg Name="ChunkHeightReg"><Address>0x05A4</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkHeight" NameSpace="Standard"><ToolTip>Height of the last frame.</ToolTip><pValue>ChunkHeightReg</pValue></Integer>
  <IntReg Name="ChunkOffsetXReg"><Address>0x05A8</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkOffsetX" NameSpace="Standard"><ToolTip>OffsetX of the last frame.</ToolTip><pValue>ChunkOffsetXReg</pValue></Integer>
  <IntReg Name="ChunkOffsetYReg"><Address>0x05AC</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkOffsetY" NameSpace="Standard"><ToolTip>OffsetY of the last frame.</ToolTip><pValue>ChunkOffsetYReg</pValue></Integer>
  <IntReg Name="ChunkPixelFormatReg"><Address>0x05B0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkPixelFormat" NameSpace="Standard"><ToolTip>PixelFormat of the last frame.</ToolTip><pValue>ChunkPixelFormatReg</pValue></Integer>
  <IntReg Name="EventSelectorReg"><Address>0x0800</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="EventSelector" NameSpace="Standard"><ToolTip>The event EventNotification switches.</ToolTip><Streamable>Yes</Streamable><pSelected>EventNotification</pSelected>
    <EnumEntry Name="ExposureEnd" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <pValue>EventSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="EventNotificationReg"><Address>0x0840</Address><pIndex Offset="4">EventSelectorReg</pIndex><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="EventNotification" NameSpace="Standard"><ToolTip>Whether the camera reports the selected event.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Off" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="On" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>EventNotificationReg</pValue>
  </Enumeration>
  <Integer Name="EventExposureEnd" NameSpace="Standard"><ToolTip>Id of the ExposureEnd event.</ToolTip><Value>36865</Value><AccessMode>RO</AccessMode></Integer>
  <IntReg Name="EventExposureEndTimestampReg"><Address>0x0880</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="EventExposureEndTimestamp" NameSpace="Standard"><ToolTip>Time stamp of the last ExposureEnd event.</ToolTip><pValue>EventExposureEndTimestampReg</pValue><Unit>ns</Unit></Integer>
  <IntReg Name="EventExposureEndFrameIDReg"><Address>0x0888</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="EventExposureEndFrameID" NameSpace="Standard"><ToolTip>Frame id of the last ExposureEnd event.</ToolTip><pValue>EventExposureEndFrameIDReg</pValue></Integer>
  <IntReg Name="FileSelectorReg"><Address>0x0700</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileSelector" NameSpace="Standard"><ToolTip>The file the file operations act on.</ToolTip><pSelected>FileOperationSelector</pSelected><pSelected>FileOperationExecute</pSelected><pSelected>FileOpenMode</pSelected><pSelected>FileAccessOffset</pSelected><pSelected>FileAccessLength</pSelected><pSelected>FileOperationResult</pSelected><pSelected>FileOperationStatus</pSelected><pSelected>FileSize</pSelected>
    <EnumEntry Name="Firmware" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="UserFile1" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>FileSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="FileOperationSelectorReg"><Address>0x0704</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileOperationSelector" NameSpace="Standard"><ToolTip>The operation FileOperationExecute runs.</ToolTip>
    <EnumEntry Name="Open" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Close" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="Read" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <EnumEntry Name="Write" NameSpace="Standard"><Value>3</Value></EnumEntry>
    <EnumEntry Name="Delete" NameSpace="Standard"><Value>4</Value></EnumEntry>
    <pValue>FileOperationSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="FileOperationExecuteReg"><Address>0x0708</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="FileOperationExecute" NameSpace="Standard"><ToolTip>Runs the selected file operation.</ToolTip><pValue>FileOperationExecuteReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="FileOpenModeReg"><Address>0x070C</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileOpenMode" NameSpace="Standard"><ToolTip>How Open opens the file.</ToolTip>
    <EnumEntry Name="Read" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Write" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="ReadWrite" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>FileOpenModeReg</pValue>
  </Enumeration>
  <IntReg Name="FileAccessOffsetReg"><Address>0x0710</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileAccessOffset" NameSpace="Standard"><ToolTip>Where in the file Read and Write start.</ToolTip><pValue>FileAccessOffsetReg</pValue><Min>0</Min><Max>2147483647</Max></Integer>
  <IntReg Name="FileAccessLengthReg"><Address>0x0714</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileAccessLength" NameSpace="Standard"><ToolTip>Bytes Read and Write transfer.</ToolTip><pValue>FileAccessLengthReg</pValue><Min>0</Min><Max>4096</Max></Integer>
  <Register Name="FileAccessBuffer" NameSpace="Standard"><ToolTip>Data of Read and Write.</ToolTip><Address>0x1000</Address><Length>4096</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></Register>
  <IntReg Name="FileOperationResultReg"><Address>0x0718</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileOperationResult" NameSpace="Standard"><ToolTip>Bytes the last Read or Write transferred.</ToolTip><pValue>FileOperationResultReg</pValue></Integer>
  <IntReg Name="FileOperationStatusReg"><Address>0x071C</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileOperationStatus" NameSpace="Standard"><ToolTip>Outcome of the last file operation.</ToolTip>
    <EnumEntry Name="Success" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Failure" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>FileOperationStatusReg</pValue>
  </Enumeration>
  <IntReg Name="FileSizeReg"><Address>0x0720</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileSize" NameSpace="Standard"><ToolTip>Size of the selected file.</ToolTip><pValue>FileSizeReg</pValue><Unit>B</Unit></Integer>
  <Port Name="Device" NameSpace="Standard"/>
</RegisterDescription>)GENICAM";
        return {xml, sizeof xml - 1};
    }
}
