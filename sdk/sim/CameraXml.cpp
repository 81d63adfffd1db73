// The GenICam description of the simulated camera. Register addresses are written by name
// (`{Width}`), and the bounds the camera checks by the register's (`{Gain.Max}`); Registers.h
// fills both in. The settings a feature bag or user set keeps are
// Streamable. The registers the camera changes on its own (its clock and temperature, the
// counter, the last frame's chunks and event data) are NoCache: a node map re-reads them.
#include "sdk/sim/internal/CameraXml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "sdk/sim/internal/Registers.h"

namespace Tavrin::Sim
{
    namespace
    {
        // Built from the X-macro list TAVRIN_SIM_REGISTERS in Registers.h. Each (name, address)
        // row it lists becomes one entry, and #name turns the bare identifier into the string the
        // placeholders are matched against, so a row for Width becomes {"Width", address}. The
        // table is constexpr, so it costs no start-up work. Besides the feature registers, the
        // template also asks for names that are no feature here, such as ChunkEnableBase,
        // EventNotificationBase, OffsetXMax and OffsetYMax. Each of those needs a row too, or the
        // first expansion throws.
        constexpr std::pair<std::string_view, uint64_t> RegisterAddresses[] = {
#define TAVRIN_SIM_REGISTER_ENTRY(name, address) {#name, address},
            TAVRIN_SIM_REGISTERS(TAVRIN_SIM_REGISTER_ENTRY)
#undef TAVRIN_SIM_REGISTER_ENTRY
        };

        // The raw-string delimiter GENICAM lets the XML hold quotes and parentheses without
        // escaping. Every '{' in this text opens a placeholder, so no literal brace can appear
        // anywhere else in it. ChunkEnableReg and EventNotificationReg are indexed: under the
        // GenICam pIndex rule, their address is the expanded base plus 4 times the selector's
        // value. With ChunkSelector at Gain (3), for example, ChunkEnable reads ChunkEnableBase +
        // 12. Features carrying pIsLocked become read-only while TLParamsLocked is non-zero.
        // FileAccessLength stops at 4096, the length of FileAccessBuffer.
        constexpr char Template[] = R"GENICAM(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="TavrinSimulatedCamera" VendorName="Tavrin" ToolTip="Simulated camera of the Tavrin SDK" StandardNameSpace="None" SchemaMajorVersion="1" SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="2" MinorVersion="4" SubMinorVersion="0" ProductGuid="5b0e3c52-6a49-4a2f-9d0c-3a1f6f0d2401" VersionGuid="5b0e3c52-6a49-4a2f-9d0c-3a1f6f0d2402" xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Category Name="Root" NameSpace="Standard"><pFeature>DeviceControl</pFeature><pFeature>ImageFormatControl</pFeature><pFeature>AcquisitionControl</pFeature><pFeature>AnalogControl</pFeature><pFeature>UserSetControl</pFeature><pFeature>ChunkDataControl</pFeature><pFeature>EventControl</pFeature><pFeature>FileAccessControl</pFeature><pFeature>CounterAndTimerControl</pFeature><pFeature>TransportLayerControl</pFeature></Category>
  <Category Name="DeviceControl" NameSpace="Standard"><pFeature>DeviceVendorName</pFeature><pFeature>DeviceModelName</pFeature><pFeature>DeviceSerialNumber</pFeature><pFeature>DeviceVersion</pFeature><pFeature>DeviceFirmwareVersion</pFeature><pFeature>DeviceUserID</pFeature><pFeature>DeviceManufacturerInfo</pFeature><pFeature>DeviceTemperature</pFeature><pFeature>TimestampLatch</pFeature><pFeature>TimestampReset</pFeature><pFeature>TimestampLatchValue</pFeature><pFeature>Timestamp</pFeature><pFeature>GevTimestampTickFrequency</pFeature></Category>
  <Category Name="ImageFormatControl" NameSpace="Standard"><pFeature>SensorWidth</pFeature><pFeature>SensorHeight</pFeature><pFeature>BinningHorizontalMode</pFeature><pFeature>BinningHorizontal</pFeature><pFeature>BinningVerticalMode</pFeature><pFeature>BinningVertical</pFeature><pFeature>DecimationHorizontal</pFeature><pFeature>DecimationVertical</pFeature><pFeature>WidthMax</pFeature><pFeature>HeightMax</pFeature><pFeature>Width</pFeature><pFeature>Height</pFeature><pFeature>OffsetX</pFeature><pFeature>OffsetY</pFeature><pFeature>ReverseX</pFeature><pFeature>ReverseY</pFeature><pFeature>PixelFormat</pFeature><pFeature>TestPattern</pFeature></Category>
  <Category Name="AcquisitionControl" NameSpace="Standard"><pFeature>AcquisitionMode</pFeature><pFeature>AcquisitionStart</pFeature><pFeature>AcquisitionStop</pFeature><pFeature>AcquisitionFrameCount</pFeature><pFeature>AcquisitionFrameRateEnable</pFeature><pFeature>AcquisitionFrameRate</pFeature><pFeature>AcquisitionResultingFrameRate</pFeature><pFeature>ExposureTime</pFeature><pFeature>TriggerSelector</pFeature><pFeature>TriggerMode</pFeature><pFeature>TriggerSource</pFeature><pFeature>TriggerActivation</pFeature><pFeature>TriggerSoftware</pFeature></Category>
  <Category Name="AnalogControl" NameSpace="Standard"><pFeature>Gain</pFeature><pFeature>BlackLevel</pFeature><pFeature>Gamma</pFeature></Category>
  <Category Name="UserSetControl" NameSpace="Standard"><pFeature>UserSetSelector</pFeature><pFeature>UserSetLoad</pFeature><pFeature>UserSetSave</pFeature><pFeature>UserSetDefault</pFeature></Category>
  <Category Name="ChunkDataControl" NameSpace="Standard"><pFeature>ChunkModeActive</pFeature><pFeature>ChunkSelector</pFeature><pFeature>ChunkEnable</pFeature><pFeature>ChunkFrameID</pFeature><pFeature>ChunkTimestamp</pFeature><pFeature>ChunkExposureTime</pFeature><pFeature>ChunkGain</pFeature><pFeature>ChunkWidth</pFeature><pFeature>ChunkHeight</pFeature><pFeature>ChunkOffsetX</pFeature><pFeature>ChunkOffsetY</pFeature><pFeature>ChunkPixelFormat</pFeature><pFeature>ChunkCounterValue</pFeature><pFeature>ChunkInferenceBoundingBox</pFeature></Category>
  <Category Name="EventControl" NameSpace="Standard"><pFeature>EventSelector</pFeature><pFeature>EventNotification</pFeature><pFeature>EventExposureEnd</pFeature><pFeature>EventExposureEndTimestamp</pFeature><pFeature>EventExposureEndFrameID</pFeature></Category>
  <Category Name="FileAccessControl" NameSpace="Standard"><pFeature>FileSelector</pFeature><pFeature>FileOperationSelector</pFeature><pFeature>FileOpenMode</pFeature><pFeature>FileAccessOffset</pFeature><pFeature>FileAccessLength</pFeature><pFeature>FileAccessBuffer</pFeature><pFeature>FileOperationExecute</pFeature><pFeature>FileOperationResult</pFeature><pFeature>FileOperationStatus</pFeature><pFeature>FileSize</pFeature></Category>
  <Category Name="CounterAndTimerControl" NameSpace="Standard"><pFeature>CounterSelector</pFeature><pFeature>CounterEventSource</pFeature><pFeature>CounterReset</pFeature><pFeature>CounterValue</pFeature><pFeature>CounterValueAtReset</pFeature></Category>
  <Category Name="TransportLayerControl" NameSpace="Standard"><pFeature>PayloadSize</pFeature><pFeature>TLParamsLocked</pFeature></Category>
  <StringReg Name="DeviceVendorName" NameSpace="Standard"><ToolTip>Manufacturer of the device.</ToolTip><Address>{DeviceVendorName}</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceModelName" NameSpace="Standard"><ToolTip>Model of the device.</ToolTip><Address>{DeviceModelName}</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceSerialNumber" NameSpace="Standard"><ToolTip>Serial number of the device.</ToolTip><Address>{DeviceSerialNumber}</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceVersion" NameSpace="Standard"><ToolTip>Version of the device.</ToolTip><Address>{DeviceVersion}</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceFirmwareVersion" NameSpace="Standard"><ToolTip>Version of the firmware.</ToolTip><Address>{DeviceFirmwareVersion}</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceUserID" NameSpace="Standard"><ToolTip>A name the user gives the device.</ToolTip><Streamable>Yes</Streamable><Address>{DeviceUserID}</Address><Length>32</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></StringReg>
  <StringReg Name="DeviceManufacturerInfo" NameSpace="Standard"><ToolTip>Manufacturer information.</ToolTip><Visibility>Expert</Visibility><Address>{DeviceManufacturerInfo}</Address><Length>32</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <FloatReg Name="DeviceTemperatureReg"><Address>{DeviceTemperature}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="DeviceTemperature" NameSpace="Standard"><ToolTip>Temperature of the sensor board.</ToolTip><Visibility>Expert</Visibility><pValue>DeviceTemperatureReg</pValue><Min>-40</Min><Max>150</Max><Unit>C</Unit></Float>
  <IntReg Name="TimestampLatchReg"><Address>{TimestampLatch}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="TimestampLatch" NameSpace="Standard"><ToolTip>Latches the current time stamp into TimestampLatchValue.</ToolTip><Visibility>Expert</Visibility><pValue>TimestampLatchReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="TimestampResetReg"><Address>{TimestampReset}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="TimestampReset" NameSpace="Standard"><ToolTip>Resets the time stamp counter to 0.</ToolTip><Visibility>Guru</Visibility><pValue>TimestampResetReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="TimestampLatchValueReg"><Address>{TimestampLatchValue}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="TimestampLatchValue" NameSpace="Standard"><ToolTip>Latched time stamp.</ToolTip><Visibility>Expert</Visibility><pValue>TimestampLatchValueReg</pValue><Unit>ns</Unit></Integer>
  <IntReg Name="TimestampReg"><Address>{Timestamp}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="Timestamp" NameSpace="Standard"><ToolTip>Current value of the time stamp clock.</ToolTip><Visibility>Expert</Visibility><pValue>TimestampReg</pValue><Unit>ns</Unit></Integer>
  <Integer Name="GevTimestampTickFrequency" NameSpace="Standard"><ToolTip>Ticks per second of the time stamps.</ToolTip><Visibility>Guru</Visibility><Value>1000000000</Value><AccessMode>RO</AccessMode><Unit>Hz</Unit></Integer>
  <IntReg Name="SensorWidthReg"><Address>{SensorWidth}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="SensorWidth" NameSpace="Standard"><ToolTip>Sensor width in pixels.</ToolTip><pValue>SensorWidthReg</pValue></Integer>
  <IntReg Name="SensorHeightReg"><Address>{SensorHeight}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="SensorHeight" NameSpace="Standard"><ToolTip>Sensor height in pixels.</ToolTip><pValue>SensorHeightReg</pValue></Integer>
  <IntReg Name="BinningHorizontalModeReg"><Address>{BinningHorizontalMode}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="BinningHorizontalMode" NameSpace="Standard"><ToolTip>How binned pixels combine horizontally.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable>
    <EnumEntry Name="Sum" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Average" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>BinningHorizontalModeReg</pValue>
  </Enumeration>
  <IntReg Name="BinningHorizontalReg"><Address>{BinningHorizontal}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="BinningHorizontal" NameSpace="Standard"><ToolTip>Sensor pixels combined horizontally into one.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>BinningHorizontalReg</pValue><Min>{BinningHorizontal.Min}</Min><Max>{BinningHorizontal.Max}</Max><Inc>1</Inc></Integer>
  <IntReg Name="BinningVerticalModeReg"><Address>{BinningVerticalMode}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="BinningVerticalMode" NameSpace="Standard"><ToolTip>How binned pixels combine vertically.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable>
    <EnumEntry Name="Sum" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Average" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>BinningVerticalModeReg</pValue>
  </Enumeration>
  <IntReg Name="BinningVerticalReg"><Address>{BinningVertical}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="BinningVertical" NameSpace="Standard"><ToolTip>Sensor pixels combined vertically into one.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>BinningVerticalReg</pValue><Min>{BinningVertical.Min}</Min><Max>{BinningVertical.Max}</Max><Inc>1</Inc></Integer>
  <IntReg Name="DecimationHorizontalReg"><Address>{DecimationHorizontal}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="DecimationHorizontal" NameSpace="Standard"><ToolTip>Keeps one pixel out of this many horizontally.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>DecimationHorizontalReg</pValue><Min>{DecimationHorizontal.Min}</Min><Max>{DecimationHorizontal.Max}</Max><Inc>1</Inc></Integer>
  <IntReg Name="DecimationVerticalReg"><Address>{DecimationVertical}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="DecimationVertical" NameSpace="Standard"><ToolTip>Keeps one pixel out of this many vertically.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>DecimationVerticalReg</pValue><Min>{DecimationVertical.Min}</Min><Max>{DecimationVertical.Max}</Max><Inc>1</Inc></Integer>
  <IntReg Name="WidthMaxReg"><Address>{WidthMax}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="WidthMax" NameSpace="Standard"><ToolTip>Largest width at the current offset, binning and decimation.</ToolTip><pValue>WidthMaxReg</pValue></Integer>
  <IntReg Name="HeightMaxReg"><Address>{HeightMax}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="HeightMax" NameSpace="Standard"><ToolTip>Largest height at the current offset, binning and decimation.</ToolTip><pValue>HeightMaxReg</pValue></Integer>
  <IntReg Name="WidthReg"><Address>{Width}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="Width" NameSpace="Standard"><ToolTip>Width of the image in pixels.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>WidthReg</pValue><Min>{Width.Min}</Min><pMax>WidthMax</pMax><Inc>8</Inc></Integer>
  <IntReg Name="HeightReg"><Address>{Height}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="Height" NameSpace="Standard"><ToolTip>Height of the image in pixels.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>HeightReg</pValue><Min>{Height.Min}</Min><pMax>HeightMax</pMax><Inc>2</Inc></Integer>
  <IntReg Name="OffsetXMaxReg"><Address>{OffsetXMax}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <IntReg Name="OffsetYMaxReg"><Address>{OffsetYMax}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <IntReg Name="OffsetXReg"><Address>{OffsetX}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="OffsetX" NameSpace="Standard"><ToolTip>Horizontal offset of the image on the sensor.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>OffsetXReg</pValue><Min>0</Min><pMax>OffsetXMaxReg</pMax><Inc>8</Inc></Integer>
  <IntReg Name="OffsetYReg"><Address>{OffsetY}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="OffsetY" NameSpace="Standard"><ToolTip>Vertical offset of the image on the sensor.</ToolTip><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>OffsetYReg</pValue><Min>0</Min><pMax>OffsetYMaxReg</pMax><Inc>2</Inc></Integer>
  <IntReg Name="ReverseXReg"><Address>{ReverseX}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="ReverseX" NameSpace="Standard"><ToolTip>Mirrors the image horizontally; the region of interest applies to the mirrored image.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pValue>ReverseXReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ReverseYReg"><Address>{ReverseY}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="ReverseY" NameSpace="Standard"><ToolTip>Mirrors the image vertically; the region of interest applies to the mirrored image.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pValue>ReverseYReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="PixelFormatReg"><Address>{PixelFormat}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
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
    <EnumEntry Name="YUV422_8" NameSpace="Standard"><Value>34603058</Value></EnumEntry>
    <pValue>PixelFormatReg</pValue>
  </Enumeration>
  <IntReg Name="TestPatternReg"><Address>{TestPattern}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TestPattern" NameSpace="Standard"><ToolTip>Replaces the sensor image by a fixed pattern: Increment counts up by one per pixel along rows and columns.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable>
    <EnumEntry Name="Off" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Increment" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>TestPatternReg</pValue>
  </Enumeration>
  <IntReg Name="PayloadSizeReg"><Address>{PayloadSize}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="PayloadSize" NameSpace="Standard"><ToolTip>Bytes of one frame.</ToolTip><Visibility>Guru</Visibility><pValue>PayloadSizeReg</pValue><Unit>B</Unit></Integer>
  <IntReg Name="TLParamsLockedReg"><Address>{TLParamsLocked}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="TLParamsLocked" NameSpace="Standard"><ToolTip>Locks the image format while the stream runs.</ToolTip><Visibility>Guru</Visibility><pValue>TLParamsLockedReg</pValue><Min>0</Min><Max>1</Max></Integer>
  <IntReg Name="AcquisitionModeReg"><Address>{AcquisitionMode}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="AcquisitionMode" NameSpace="Standard"><ToolTip>Number of frames one AcquisitionStart captures.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Continuous" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="SingleFrame" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="MultiFrame" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>AcquisitionModeReg</pValue>
  </Enumeration>
  <IntReg Name="AcquisitionStartReg"><Address>{AcquisitionStart}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="AcquisitionStart" NameSpace="Standard"><ToolTip>Starts the acquisition.</ToolTip><pValue>AcquisitionStartReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="AcquisitionStopReg"><Address>{AcquisitionStop}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="AcquisitionStop" NameSpace="Standard"><ToolTip>Stops the acquisition.</ToolTip><pValue>AcquisitionStopReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="AcquisitionFrameCountReg"><Address>{AcquisitionFrameCount}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="AcquisitionFrameCount" NameSpace="Standard"><ToolTip>Frames of a MultiFrame acquisition.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pValue>AcquisitionFrameCountReg</pValue><Min>{AcquisitionFrameCount.Min}</Min><Max>{AcquisitionFrameCount.Max}</Max></Integer>
  <IntReg Name="AcquisitionFrameRateEnableReg"><Address>{AcquisitionFrameRateEnable}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="AcquisitionFrameRateEnable" NameSpace="Standard"><ToolTip>Limits the frame rate to AcquisitionFrameRate.</ToolTip><Streamable>Yes</Streamable><pValue>AcquisitionFrameRateEnableReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <FloatReg Name="AcquisitionFrameRateReg"><Address>{AcquisitionFrameRate}</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="AcquisitionFrameRate" NameSpace="Standard"><ToolTip>Frame rate when enabled.</ToolTip><Streamable>Yes</Streamable><pValue>AcquisitionFrameRateReg</pValue><Min>{AcquisitionFrameRate.Min}</Min><Max>{AcquisitionFrameRate.Max}</Max><Unit>Hz</Unit></Float>
  <FloatReg Name="AcquisitionResultingFrameRateReg"><Address>{AcquisitionResultingFrameRate}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="AcquisitionResultingFrameRate" NameSpace="Standard"><ToolTip>Frame rate the current settings allow.</ToolTip><pValue>AcquisitionResultingFrameRateReg</pValue><Min>0</Min><Max>100000</Max><Unit>Hz</Unit></Float>
  <FloatReg Name="ExposureTimeReg"><Address>{ExposureTime}</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="ExposureTime" NameSpace="Standard"><ToolTip>Exposure time; it also bounds the frame rate.</ToolTip><Streamable>Yes</Streamable><pValue>ExposureTimeReg</pValue><Min>{ExposureTime.Min}</Min><Max>{ExposureTime.Max}</Max><Unit>us</Unit></Float>
  <FloatReg Name="GainReg"><Address>{Gain}</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="Gain" NameSpace="Standard"><ToolTip>Amplification of the signal.</ToolTip><Streamable>Yes</Streamable><pValue>GainReg</pValue><Min>{Gain.Min}</Min><Max>{Gain.Max}</Max><Unit>dB</Unit></Float>
  <FloatReg Name="BlackLevelReg"><Address>{BlackLevel}</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="BlackLevel" NameSpace="Standard"><ToolTip>Offset added to every pixel, in percent of full scale.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pValue>BlackLevelReg</pValue><Min>{BlackLevel.Min}</Min><Max>{BlackLevel.Max}</Max><Unit>%</Unit></Float>
  <FloatReg Name="GammaReg"><Address>{Gamma}</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="Gamma" NameSpace="Standard"><ToolTip>Exponent of the pixel response: above 1 darkens the mid-tones, below 1 brightens them.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pValue>GammaReg</pValue><Min>{Gamma.Min}</Min><Max>{Gamma.Max}</Max></Float>
  <IntReg Name="TriggerSelectorReg"><Address>{TriggerSelector}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerSelector" NameSpace="Standard"><ToolTip>The trigger the other trigger features configure.</ToolTip><Streamable>Yes</Streamable><pSelected>TriggerMode</pSelected><pSelected>TriggerSource</pSelected><pSelected>TriggerActivation</pSelected><pSelected>TriggerSoftware</pSelected>
    <EnumEntry Name="FrameStart" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <pValue>TriggerSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerModeReg"><Address>{TriggerMode}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerMode" NameSpace="Standard"><ToolTip>Whether frames wait for a trigger.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Off" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="On" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>TriggerModeReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerSourceReg"><Address>{TriggerSource}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerSource" NameSpace="Standard"><ToolTip>What fires the trigger.</ToolTip><Streamable>Yes</Streamable>
    <EnumEntry Name="Software" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Line0" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>TriggerSourceReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerActivationReg"><Address>{TriggerActivation}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="TriggerActivation" NameSpace="Standard"><ToolTip>Which edge fires the trigger.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable>
    <EnumEntry Name="RisingEdge" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <pValue>TriggerActivationReg</pValue>
  </Enumeration>
  <IntReg Name="TriggerSoftwareReg"><Address>{TriggerSoftware}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="TriggerSoftware" NameSpace="Standard"><ToolTip>Fires the software trigger.</ToolTip><pValue>TriggerSoftwareReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="UserSetSelectorReg"><Address>{UserSetSelector}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="UserSetSelector" NameSpace="Standard"><ToolTip>The user set to load or save.</ToolTip><pSelected>UserSetLoad</pSelected><pSelected>UserSetSave</pSelected>
    <EnumEntry Name="Default" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="UserSet1" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="UserSet2" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>UserSetSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="UserSetLoadReg"><Address>{UserSetLoad}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="UserSetLoad" NameSpace="Standard"><ToolTip>Loads the selected user set.</ToolTip><pValue>UserSetLoadReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="UserSetSaveReg"><Address>{UserSetSave}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="UserSetSave" NameSpace="Standard"><ToolTip>Saves the settings to the selected user set.</ToolTip><pValue>UserSetSaveReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="UserSetDefaultReg"><Address>{UserSetDefault}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="UserSetDefault" NameSpace="Standard"><ToolTip>The user set loaded at power-up.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable>
    <EnumEntry Name="Default" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="UserSet1" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="UserSet2" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>UserSetDefaultReg</pValue>
  </Enumeration>
  <IntReg Name="ChunkModeActiveReg"><Address>{ChunkModeActive}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="ChunkModeActive" NameSpace="Standard"><ToolTip>Appends chunk data to each frame.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>ChunkModeActiveReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ChunkSelectorReg"><Address>{ChunkSelector}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="ChunkSelector" NameSpace="Standard"><ToolTip>The chunk ChunkEnable refers to.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pSelected>ChunkEnable</pSelected>
    <EnumEntry Name="FrameID" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Timestamp" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="ExposureTime" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <EnumEntry Name="Gain" NameSpace="Standard"><Value>3</Value></EnumEntry>
    <EnumEntry Name="Width" NameSpace="Standard"><Value>4</Value></EnumEntry>
    <EnumEntry Name="Height" NameSpace="Standard"><Value>5</Value></EnumEntry>
    <EnumEntry Name="OffsetX" NameSpace="Standard"><Value>6</Value></EnumEntry>
    <EnumEntry Name="OffsetY" NameSpace="Standard"><Value>7</Value></EnumEntry>
    <EnumEntry Name="PixelFormat" NameSpace="Standard"><Value>8</Value></EnumEntry>
    <EnumEntry Name="CounterValue" NameSpace="Standard"><Value>9</Value></EnumEntry>
    <EnumEntry Name="InferenceBoundingBox" NameSpace="Custom"><Value>10</Value></EnumEntry>
    <pValue>ChunkSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="ChunkEnableReg"><Address>{ChunkEnableBase}</Address><pIndex Offset="4">ChunkSelectorReg</pIndex><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Boolean Name="ChunkEnable" NameSpace="Standard"><ToolTip>Includes the selected chunk.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pIsLocked>TLParamsLocked</pIsLocked><pValue>ChunkEnableReg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="ChunkFrameIDReg"><Address>{ChunkFrameID}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkFrameID" NameSpace="Standard"><ToolTip>Frame id of the last frame.</ToolTip><pValue>ChunkFrameIDReg</pValue></Integer>
  <IntReg Name="ChunkTimestampReg"><Address>{ChunkTimestamp}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkTimestamp" NameSpace="Standard"><ToolTip>Time stamp of the last frame.</ToolTip><pValue>ChunkTimestampReg</pValue><Unit>ns</Unit></Integer>
  <FloatReg Name="ChunkExposureTimeReg"><Address>{ChunkExposureTime}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="ChunkExposureTime" NameSpace="Standard"><ToolTip>Exposure time of the last frame.</ToolTip><pValue>ChunkExposureTimeReg</pValue><Min>0</Min><Max>{ExposureTime.Max}</Max><Unit>us</Unit></Float>
  <FloatReg Name="ChunkGainReg"><Address>{ChunkGain}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Endianess>LittleEndian</Endianess></FloatReg>
  <Float Name="ChunkGain" NameSpace="Standard"><ToolTip>Gain of the last frame.</ToolTip><pValue>ChunkGainReg</pValue><Min>{Gain.Min}</Min><Max>{Gain.Max}</Max><Unit>dB</Unit></Float>
  <IntReg Name="ChunkWidthReg"><Address>{ChunkWidth}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkWidth" NameSpace="Standard"><ToolTip>Width of the last frame.</ToolTip><pValue>ChunkWidthReg</pValue></Integer>
  <IntReg Name="ChunkHeightReg"><Address>{ChunkHeight}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkHeight" NameSpace="Standard"><ToolTip>Height of the last frame.</ToolTip><pValue>ChunkHeightReg</pValue></Integer>
  <IntReg Name="ChunkOffsetXReg"><Address>{ChunkOffsetX}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkOffsetX" NameSpace="Standard"><ToolTip>OffsetX of the last frame.</ToolTip><pValue>ChunkOffsetXReg</pValue></Integer>
  <IntReg Name="ChunkOffsetYReg"><Address>{ChunkOffsetY}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkOffsetY" NameSpace="Standard"><ToolTip>OffsetY of the last frame.</ToolTip><pValue>ChunkOffsetYReg</pValue></Integer>
  <IntReg Name="ChunkPixelFormatReg"><Address>{ChunkPixelFormat}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkPixelFormat" NameSpace="Standard"><ToolTip>PixelFormat of the last frame.</ToolTip><pValue>ChunkPixelFormatReg</pValue></Integer>
  <IntReg Name="ChunkCounterValueReg"><Address>{ChunkCounterValue}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ChunkCounterValue" NameSpace="Standard"><ToolTip>Counter0 at the end of the last frame's exposure.</ToolTip><pValue>ChunkCounterValueReg</pValue></Integer>
  <Register Name="ChunkInferenceBoundingBox" NameSpace="Custom"><ToolTip>Bounding boxes the camera's inference found in the last frame.</ToolTip><Address>{ChunkInferenceBoundingBox}</Address><Length>58</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></Register>
  <IntReg Name="EventSelectorReg"><Address>{EventSelector}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="EventSelector" NameSpace="Standard"><ToolTip>The event EventNotification switches.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable><pSelected>EventNotification</pSelected>
    <EnumEntry Name="ExposureEnd" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <pValue>EventSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="EventNotificationReg"><Address>{EventNotificationBase}</Address><pIndex Offset="4">EventSelectorReg</pIndex><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="EventNotification" NameSpace="Standard"><ToolTip>Whether the camera reports the selected event.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable>
    <EnumEntry Name="Off" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="On" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>EventNotificationReg</pValue>
  </Enumeration>
  <Integer Name="EventExposureEnd" NameSpace="Standard"><ToolTip>Id of the ExposureEnd event.</ToolTip><Value>36865</Value><AccessMode>RO</AccessMode></Integer>
  <IntReg Name="EventExposureEndTimestampReg"><Address>{EventExposureEndTimestamp}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="EventExposureEndTimestamp" NameSpace="Standard"><ToolTip>Time stamp of the last ExposureEnd event.</ToolTip><pValue>EventExposureEndTimestampReg</pValue><Unit>ns</Unit></Integer>
  <IntReg Name="EventExposureEndFrameIDReg"><Address>{EventExposureEndFrameID}</Address><Length>8</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="EventExposureEndFrameID" NameSpace="Standard"><ToolTip>Frame id of the last ExposureEnd event.</ToolTip><pValue>EventExposureEndFrameIDReg</pValue></Integer>
  <IntReg Name="FileSelectorReg"><Address>{FileSelector}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileSelector" NameSpace="Standard"><ToolTip>The file the file operations act on.</ToolTip><Visibility>Guru</Visibility><pSelected>FileOperationSelector</pSelected><pSelected>FileOperationExecute</pSelected><pSelected>FileOpenMode</pSelected><pSelected>FileAccessOffset</pSelected><pSelected>FileAccessLength</pSelected><pSelected>FileOperationResult</pSelected><pSelected>FileOperationStatus</pSelected><pSelected>FileSize</pSelected>
    <EnumEntry Name="Firmware" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="UserFile1" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>FileSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="FileOperationSelectorReg"><Address>{FileOperationSelector}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileOperationSelector" NameSpace="Standard"><ToolTip>The operation FileOperationExecute runs.</ToolTip><Visibility>Guru</Visibility>
    <EnumEntry Name="Open" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Close" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="Read" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <EnumEntry Name="Write" NameSpace="Standard"><Value>3</Value></EnumEntry>
    <EnumEntry Name="Delete" NameSpace="Standard"><Value>4</Value></EnumEntry>
    <pValue>FileOperationSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="FileOperationExecuteReg"><Address>{FileOperationExecute}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="FileOperationExecute" NameSpace="Standard"><ToolTip>Runs the selected file operation.</ToolTip><Visibility>Guru</Visibility><pValue>FileOperationExecuteReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="FileOpenModeReg"><Address>{FileOpenMode}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileOpenMode" NameSpace="Standard"><ToolTip>How Open opens the file.</ToolTip><Visibility>Guru</Visibility>
    <EnumEntry Name="Read" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Write" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <EnumEntry Name="ReadWrite" NameSpace="Standard"><Value>2</Value></EnumEntry>
    <pValue>FileOpenModeReg</pValue>
  </Enumeration>
  <IntReg Name="FileAccessOffsetReg"><Address>{FileAccessOffset}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileAccessOffset" NameSpace="Standard"><ToolTip>Where in the file Read and Write start.</ToolTip><Visibility>Guru</Visibility><pValue>FileAccessOffsetReg</pValue><Min>0</Min><Max>2147483647</Max></Integer>
  <IntReg Name="FileAccessLengthReg"><Address>{FileAccessLength}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileAccessLength" NameSpace="Standard"><ToolTip>Bytes Read and Write transfer.</ToolTip><Visibility>Guru</Visibility><pValue>FileAccessLengthReg</pValue><Min>0</Min><Max>4096</Max></Integer>
  <Register Name="FileAccessBuffer" NameSpace="Standard"><ToolTip>Data of Read and Write.</ToolTip><Visibility>Guru</Visibility><Address>{FileAccessBuffer}</Address><Length>4096</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></Register>
  <IntReg Name="FileOperationResultReg"><Address>{FileOperationResult}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileOperationResult" NameSpace="Standard"><ToolTip>Bytes the last Read or Write transferred.</ToolTip><Visibility>Guru</Visibility><pValue>FileOperationResultReg</pValue></Integer>
  <IntReg Name="FileOperationStatusReg"><Address>{FileOperationStatus}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="FileOperationStatus" NameSpace="Standard"><ToolTip>Outcome of the last file operation.</ToolTip><Visibility>Guru</Visibility>
    <EnumEntry Name="Success" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="Failure" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>FileOperationStatusReg</pValue>
  </Enumeration>
  <IntReg Name="FileSizeReg"><Address>{FileSize}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="FileSize" NameSpace="Standard"><ToolTip>Size of the selected file.</ToolTip><Visibility>Guru</Visibility><pValue>FileSizeReg</pValue><Unit>B</Unit></Integer>
  <IntReg Name="CounterSelectorReg"><Address>{CounterSelector}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="CounterSelector" NameSpace="Standard"><ToolTip>The counter the other counter features configure.</ToolTip><Visibility>Expert</Visibility><pSelected>CounterEventSource</pSelected><pSelected>CounterReset</pSelected><pSelected>CounterValue</pSelected><pSelected>CounterValueAtReset</pSelected>
    <EnumEntry Name="Counter0" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <pValue>CounterSelectorReg</pValue>
  </Enumeration>
  <IntReg Name="CounterEventSourceReg"><Address>{CounterEventSource}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Enumeration Name="CounterEventSource" NameSpace="Standard"><ToolTip>The event the counter counts.</ToolTip><Visibility>Expert</Visibility><Streamable>Yes</Streamable>
    <EnumEntry Name="Off" NameSpace="Standard"><Value>0</Value></EnumEntry>
    <EnumEntry Name="ExposureEnd" NameSpace="Standard"><Value>1</Value></EnumEntry>
    <pValue>CounterEventSourceReg</pValue>
  </Enumeration>
  <IntReg Name="CounterResetReg"><Address>{CounterReset}</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Command Name="CounterReset" NameSpace="Standard"><ToolTip>Keeps the count in CounterValueAtReset and restarts it from 0.</ToolTip><Visibility>Expert</Visibility><pValue>CounterResetReg</pValue><CommandValue>1</CommandValue></Command>
  <IntReg Name="CounterValueReg"><Address>{CounterValue}</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="CounterValue" NameSpace="Standard"><ToolTip>Events counted so far.</ToolTip><Visibility>Expert</Visibility><pValue>CounterValueReg</pValue><Min>0</Min><Max>4294967295</Max></Integer>
  <IntReg Name="CounterValueAtResetReg"><Address>{CounterValueAtReset}</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="CounterValueAtReset" NameSpace="Standard"><ToolTip>The count at the last CounterReset.</ToolTip><Visibility>Expert</Visibility><pValue>CounterValueAtResetReg</pValue></Integer>
  <Port Name="Device" NameSpace="Standard"/>
</RegisterDescription>)GENICAM";

        // `{Register}`: its address; `{Register.Min}`, `{Register.Max}`: the bounds of its row.
        std::string Placeholder(std::string_view name)
        {
            // Enough for every form written below. The longest address is "0x" plus 16 hex digits
            // plus the NUL, 19 bytes. A %lld bound takes at most 20 characters and the NUL. A %g
            // bound such as "-1.23457e+308" is shorter still. snprintf would truncate rather than
            // overrun in any case.
            char text[32];
            // Splits a name such as "Gain.Max" at its first dot: dot is 4, so the base below is
            // "Gain" and the suffix is ".Max". A name with two dots, such as "A.B.Max", keeps "A"
            // as its base and ".B.Max" as its suffix, which matches neither suffix and so throws.
            const size_t dot = name.find('.');
            // When there is no dot, substr(0, npos) yields the whole name, so "Width" stays
            // "Width" and serves as the address key.
            const std::string_view base = name.substr(0, dot);
            // A bare name always means an address. Only dotted names reach the range table.
            if (dot == std::string_view::npos)
            {
                // A linear, case-sensitive, exact search over the constexpr table. If a name were
                // listed twice, the first row would win. The cost is one scan per placeholder,
                // paid once per process because CameraXml caches the result.
                const auto* entry = std::find_if(std::begin(RegisterAddresses), std::end(RegisterAddresses),
                                                 [&](const auto& r) { return r.first == base; });
                // An unknown bare name falls out of this branch and reaches the throw at the end
                // rather than leaving an empty address in the XML.
                if (entry != std::end(RegisterAddresses))
                {
                    // Writes the address in upper-case hex with a 0x prefix, zero-padded to at
                    // least four digits. An address of 0x1A0 becomes "0x01A0", and 0x12345 keeps
                    // all five digits as "0x12345".
                    std::snprintf(text, sizeof text, "0x%04llX", static_cast<unsigned long long>(entry->second));
                    // Builds the returned std::string from the NUL-terminated buffer, so the local
                    // array is not referenced after return.
                    return text;
                }
            }
            else if (name.substr(dot) == ".Min" || name.substr(dot) == ".Max")
            {
                // Only the exact suffixes ".Min" and ".Max" are served; ".Inc" or ".Minimum" end
                // in the throw below. RegisterRanges rows carry a name with a min and a max, and
                // one row can feed several features. ChunkExposureTime takes its Max from
                // ExposureTime's row, and ChunkGain takes both bounds from Gain's, so editing
                // those rows moves both features together. Width and Height ask only for .Min,
                // because their maxima come from the WidthMax and HeightMax registers.
                const auto* range = std::find_if(std::begin(RegisterRanges), std::end(RegisterRanges),
                                                 [&](const RegisterRange& r) { return r.name == base; });
                // A dotted name whose base has no range row falls through to the throw. This also
                // holds when the base does have an address, since the two tables are searched
                // separately.
                if (range != std::end(RegisterRanges))
                {
                    // The suffix is compared again here instead of kept from the test above. It
                    // can only be ".Min" or ".Max" at this point, so anything not ".Min" takes the
                    // max.
                    const double bound = name.substr(dot) == ".Min" ? range->min : range->max;
                    // Whole bounds are printed as plain integers, so -40.0 gives "-40" and
                    // 10000000.0 gives "10000000" rather than %g's "1e+07". This keeps Integer
                    // nodes such as BinningHorizontal at integer literals. Fractional bounds go
                    // through %g, which keeps six significant digits: 0.5 stays "0.5", but
                    // 12.3456789 would appear in the XML as "12.3457", not as the table's exact
                    // value.
                    if (bound == std::floor(bound))
                        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(bound));
                    else
                        std::snprintf(text, sizeof text, "%g", bound);
                    // Like the address branch, this returns a copy of the formatted text,
                    // whichever of the two formats was used.
                    return text;
                }
            }
            // Reached in three cases: a bare name with no address row, a dotted name with another
            // suffix, or a range suffix whose base has no row. The message carries the full
            // placeholder text, such as "Gain.Max". The exception surfaces from the first
            // CameraXml call and is not caught here.
            throw std::logic_error("the camera description names an unknown register: " + std::string(name));
        }

        // Copies the template, replacing each brace-delimited placeholder with Placeholder's text
        // for the name between the braces. Its result is the XML CameraXml hands out. A
        // description with no braces comes back unchanged.
        std::string Expand(std::string_view text)
        {
            // Built by appending only. The input is never modified, and no partial result escapes
            // if a placeholder throws.
            std::string xml;
            // Only an estimate. An expansion can be shorter or longer than its placeholder
            // ("{Width}" is 7 characters, a four-digit address is 6), so the string may still
            // grow. Since most of the text is copied verbatim, it usually reallocates little.
            xml.reserve(text.size());
            // Index of the first input character not yet copied to xml. Everything before it is
            // already emitted, either verbatim or as a replacement.
            size_t done = 0;
            // Each pass finds the next '{' at or after done. The loop ends when none remains, and
            // the tail is then copied after the loop.
            for (size_t open; (open = text.find('{', done)) != std::string_view::npos;)
            {
                // Takes the first '}' after the opening brace, so braces do not nest. "{a{b}"
                // yields the name "a{b", which matches no register and throws. A stray '}' with no
                // '{' before it is copied as plain text.
                const size_t close = text.find('}', open);
                // A '{' with no '}' after it stops the expansion rather than copying the rest
                // verbatim, so no half-expanded description is produced.
                if (close == std::string_view::npos)
                    throw std::logic_error("the camera description has an unclosed placeholder");
                // Appends the verbatim gap, then the replacement for the text strictly between the
                // braces. For "<Address>{Width}</Address>" with done at its start, "<Address>" is
                // copied and Width's address follows it. An empty "{}" is looked up as an empty
                // name like any other.
                xml.append(text.substr(done, open - done)).append(Placeholder(text.substr(open + 1, close - open - 1)));
                // Resumes after the closing brace, so the brace and the name never reach the
                // output.
                done = close + 1;
            }
            // Copies whatever follows the last placeholder, which here is the closing XML. With no
            // placeholders at all, it copies the whole text, since done is still 0.
            return xml.append(text.substr(done));
        }
    }

    // The expanded description is the same text on every call. Addresses and bounds are fixed by
    // the tables in Registers.h, not by any camera state.
    std::string_view CameraXml()
    {
        // sizeof Template counts the terminating NUL, so 1 is subtracted to keep it out of the
        // XML. The function-local static is expanded once, on the first call, and C++ makes
        // concurrent first calls wait for that one initialisation. If Expand throws, the static
        // stays uninitialised, and the next call tries the expansion again and throws the same
        // error.
        static const std::string xml = Expand({Template, sizeof Template - 1});
        // The view points into the static string. It stays valid for the rest of the program, up
        // to static destruction, and is never re-expanded or changed.
        return xml;
    }
}
